// The two leaderboard tabs side by side: streamers (0), then channel (1).
#pragma once

#include "desktop_app/dashboard/leaderboard/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::leaderboard {

html::Node FilterLayout(const LeaderboardFilterProps& props);

// Active when the selected tab is 0; a click selects tab 0.
html::Node StreamerTab(const LeaderboardTabProps& props);
// Active when the selected tab is 1; a click selects tab 1.
html::Node ChannelTab(const LeaderboardTabProps& props);

}  // namespace plinthora::desktop_app::dashboard::leaderboard
