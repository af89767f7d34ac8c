// The Leaderboard card's placeholder while its first reply is late: fixed blocks, no data.
#pragma once

#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::leaderboard {

struct LeaderboardSkeletonProps {
    bool operator==(const LeaderboardSkeletonProps&) const = default;
};

html::Node LeaderboardSkeleton(const LeaderboardSkeletonProps& props);

}  // namespace plinthora::desktop_app::dashboard::leaderboard
