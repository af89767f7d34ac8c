// The sign-in screen's card of a saved account.
#pragma once

#include "shared_types.hpp"
#include "storage/records.hpp"

namespace plinthora::format {

// The profile's display texts, with its last sign-in time formatted in the local time zone
// (empty when it has none). The Twitch user id is not shown.
ProfileCard profile_card(const storage::CachedProfile& profile);

}  // namespace plinthora::format
