/*
 * Builds a fixed placeholder with no data: a filter row of four pill blocks and six cards, each
 * with a lead block and a body block. It reuses the loaded page's stats__grid, stats__filter and
 * stats__card classes, so it sits in the same layout.
 */
#include "desktop_app/dashboard/stats/skeleton.hpp"

#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::stats {

html::Node StatsSkeleton(const StatsSkeletonProps&) {
    std::vector<html::Node> pills;
    for (int i = 0; i < 4; ++i) pills.push_back(html::Element("div").cls("skel skel--stats-pill"));
    std::vector<html::Node> parts;
    parts.push_back(html::Element("div").cls("stats__filter").children(std::move(pills)));
    for (int i = 0; i < 6; ++i) {
        parts.push_back(html::Element("section")
                            .cls("stats__card")
                            .children({
                                html::Element("div").cls("skel skel--stats-lead"),
                                html::Element("div").cls("skel skel--stats-block"),
                            }));
    }
    return html::Element("div").cls("stats__grid").children(std::move(parts));
}

}  // namespace plinthora::desktop_app::dashboard::stats
