// The Leaderboard page's state: the tab shown, the leaderboard load and the tab action.
#pragma once

#include "context/login.hpp"
#include "ebs_client/page_records.hpp"
#include "reactive/load.hpp"
#include "reactive/signal.hpp"

#include <cstdint>
#include <optional>

namespace plinthora::hooks::leaderboard {

using LeaderboardLoad = reactive::Load<std::optional<ebs_client::LeaderboardResponse>>;

// 0 streamers, 1 channel.
inline reactive::Signal<std::uint64_t> make_leaderboard_tab() {
    return reactive::Signal<std::uint64_t>(0);
}

// One reply holds both lists, so the load follows the session alone.
LeaderboardLoad make_leaderboard_load(context::login::SessionValue session);

// A tab was clicked: shows that list from the reply already loaded (no fetch).
void on_leaderboard_tab(const reactive::Signal<std::uint64_t>& tab, std::uint64_t index);

}  // namespace plinthora::hooks::leaderboard
