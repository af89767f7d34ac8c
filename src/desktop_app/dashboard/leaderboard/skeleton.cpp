/*
 * Builds the leaderboard card's placeholder from empty skel blocks. It has a title block, a
 * subtitle block, two scope cells and eight rows. Each row reuses the lb__rank, lb__avatar,
 * lb__who and lb__metric cell classes of real rows. The props are empty, so the tree is the same
 * on every call.
 */
#include "desktop_app/dashboard/leaderboard/skeleton.hpp"

#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::leaderboard {

namespace {

html::Node block(std::string_view classes) {
    return html::Element("div").cls(classes);
}

// Takes the blocks by value and moves them into the cell, so callers can pass braced lists of
// temporaries.
html::Node cell(std::string_view cell_class, std::vector<html::Node> blocks) {
    return html::Element("div").cls(cell_class).children(std::move(blocks));
}

}  // namespace

html::Node LeaderboardSkeleton(const LeaderboardSkeletonProps&) {
    std::vector<html::Node> rows;
    // A fixed eight rows, independent of how many rows the real card will hold.
    for (int i = 0; i < 8; ++i) {
        rows.push_back(html::Element("div").cls("lb__row").children({
            cell("lb__rank", {block("skel skel--lb-rank")}),
            cell("lb__avatar", {block("skel skel--lb-avatar")}),
            cell("lb__who", {block("skel skel--lb-name"), block("skel skel--lb-meta")}),
            cell("lb__metric", {block("skel skel--lb-metric")}),
        }));
    }
    return html::Element("section")
        .cls("lb__card")
        .children({
            block("skel skel--lb-title"),
            block("skel skel--lb-sub"),
            html::Element("div")
                .cls("lb__scope")
                .children({
                    cell("lb__scope-cell", {block("skel skel--lb-scope")}),
                    cell("lb__scope-cell", {block("skel skel--lb-scope")}),
                }),
            html::Element("div").cls("lb__rows").children(std::move(rows)),
        });
}

}  // namespace plinthora::desktop_app::dashboard::leaderboard
