// The Leaderboard page: the streamer and channel rankings under two tabs.
#pragma once

#include "desktop_app/dashboard/leaderboard/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::leaderboard {

html::Node Leaderboard(const LeaderboardProps& props);

}  // namespace plinthora::desktop_app::dashboard::leaderboard
