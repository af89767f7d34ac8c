#include "hooks/leaderboard/leaderboard.hpp"

namespace plinthora::hooks::leaderboard {

LeaderboardLoad make_leaderboard_load(context::login::SessionValue session) {
    return LeaderboardLoad(
        [session]() -> reactive::Task<std::optional<ebs_client::LeaderboardResponse>> {
            (void)session.get();
            co_return std::nullopt;
        });
}

}  // namespace plinthora::hooks::leaderboard
