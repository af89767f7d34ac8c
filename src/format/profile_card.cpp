/*
 * Copies a cached profile's display fields into the sign-in card; the last sign-in time goes
 * through format_datetime, which gives empty text when there is no usable time.
 */
#include "format/profile_card.hpp"

#include "format/times.hpp"

namespace plinthora::format {

ProfileCard profile_card(const storage::CachedProfile& profile) {
    return ProfileCard{
        .display = profile.display,
        .login = profile.login,
        .initial = profile.initial,
        .avatar_url = profile.avatar_url,
        .signed_in_at = format_datetime(profile.last_sign_in),
    };
}

}  // namespace plinthora::format
