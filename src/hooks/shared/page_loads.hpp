// What the three data-page loads share: the bearer token they fetch with and the rule that
// decides when a page shows its skeleton.
#pragma once

#include "reactive/delayed_loading.hpp"
#include "shared_types.hpp"

#include <optional>
#include <string>

namespace plinthora::hooks::shared {

// The session's backend token; none when signed out (the fetch then makes no request).
inline std::optional<std::string> session_token(const std::optional<Session>& session) {
    if (!session) return std::nullopt;
    return session->session_token;
}

// True only while the page's first result has been missing for the flag's delay. Called once
// per render of the root component with `still_loading` = the page's load has no result yet.
inline bool use_delayed_loading(reactive::DelayedLoading& flag, bool still_loading) {
    return flag.use(still_loading);
}

}  // namespace plinthora::hooks::shared
