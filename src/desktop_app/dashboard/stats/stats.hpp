// The Stats page: the range pills and six cards, or the skeleton while the first reply is late.
#pragma once

#include "desktop_app/dashboard/stats/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::stats {

html::Node Stats(const StatsProps& props);

}  // namespace plinthora::desktop_app::dashboard::stats
