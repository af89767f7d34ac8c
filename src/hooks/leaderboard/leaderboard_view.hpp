// The Leaderboard page's values, built from the leaderboard reply on every render.
#pragma once

#include "desktop_app/dashboard/leaderboard/props.hpp"
#include "ebs_client/page_records.hpp"
#include "texts/texts.hpp"

namespace plinthora::hooks::leaderboard {

// The card's properties for a reply (`reply` may be null: empty lists and "0" figures).
desktop_app::dashboard::leaderboard::LeaderboardListProps leaderboard_list(
    const ebs_client::LeaderboardResponse* reply, bool loading, std::uint64_t tab,
    const texts::LeaderboardTexts& texts);

}  // namespace plinthora::hooks::leaderboard
