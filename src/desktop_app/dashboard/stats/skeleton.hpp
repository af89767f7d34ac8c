// The Stats page's placeholder while its first reply is late: fixed blocks, no data.
#pragma once

#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::stats {

struct StatsSkeletonProps {
    bool operator==(const StatsSkeletonProps&) const = default;
};

html::Node StatsSkeleton(const StatsSkeletonProps& props);

}  // namespace plinthora::desktop_app::dashboard::stats
