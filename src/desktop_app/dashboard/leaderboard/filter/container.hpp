// The Leaderboard page's tab bar.
#pragma once

#include "desktop_app/dashboard/leaderboard/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::leaderboard {

html::Node Filter(const LeaderboardFilterProps& props);

}  // namespace plinthora::desktop_app::dashboard::leaderboard
