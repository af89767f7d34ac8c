/*
 * Picks the page body from the loading flag: the data-free skeleton while loading, otherwise
 * StatsLayout with the full props, both inside the same stats wrapper.
 */
#include "desktop_app/dashboard/stats/stats.hpp"

#include "desktop_app/dashboard/stats/layout.hpp"
#include "desktop_app/dashboard/stats/skeleton.hpp"
#include "reactive/component.hpp"

namespace plinthora::desktop_app::dashboard::stats {

html::Node Stats(const StatsProps& props) {
    return html::Element("div").cls("stats").child(
        props.loading ? reactive::component(&StatsSkeleton, StatsSkeletonProps{})
                      : reactive::component(&StatsLayout, props));
}

}  // namespace plinthora::desktop_app::dashboard::stats
