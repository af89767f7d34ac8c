// The History page's placeholder while its first page is late: fixed blocks, no data.
#pragma once

#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::history {

struct HistorySkeletonProps {
    bool operator==(const HistorySkeletonProps&) const = default;
};

html::Node HistorySkeleton(const HistorySkeletonProps& props);

}  // namespace plinthora::desktop_app::dashboard::history
