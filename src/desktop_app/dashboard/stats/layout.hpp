// The Stats page's grid: the four range pills, then the six cards.
#pragma once

#include "desktop_app/dashboard/stats/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::stats {

html::Node StatsLayout(const StatsProps& props);

}  // namespace plinthora::desktop_app::dashboard::stats
