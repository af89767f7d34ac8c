// The Leaderboard page's grid: the tab bar over the ranking card.
#pragma once

#include "desktop_app/dashboard/leaderboard/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::leaderboard {

html::Node LeaderboardLayout(const LeaderboardProps& props);

}  // namespace plinthora::desktop_app::dashboard::leaderboard
