/*
 * Builds the leaderboard load, which fetches with the session's token, and the tab action.
 */
#include "hooks/leaderboard/leaderboard.hpp"

#include "ebs_client/ebs_client.hpp"
#include "hooks/shared/page_loads.hpp"

namespace plinthora::hooks::leaderboard {

LeaderboardLoad make_leaderboard_load(context::login::SessionValue session) {
    // Reading the session with get() makes a session change restart the fetch.
    return LeaderboardLoad(
        [session] { return ebs_client::fetch_leaderboard(shared::session_token(session.get())); });
}

void on_leaderboard_tab(const reactive::Signal<std::uint64_t>& tab, std::uint64_t index) {
    tab.set(index);
}

}  // namespace plinthora::hooks::leaderboard
