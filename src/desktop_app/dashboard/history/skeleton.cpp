/*
 * Builds the History page's loading placeholder out of empty divs whose look comes only from their
 * "skel" classes. It lays out three scope cells, four filter pills and six rows inside the same
 * history__ containers the page uses. Each row has four cells, and the last one holds two stacked
 * blocks. The props carry nothing, so every call produces the identical tree.
 */
#include "desktop_app/dashboard/history/skeleton.hpp"

#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::history {

namespace {

// An empty div carrying only the given classes; it has no text or children, so the block's size
// and colour depend entirely on those classes.
html::Node block(std::string_view classes) {
    return html::Element("div").cls(classes);
}

// One fake row with role, champion, middle line and metric cells; the metric cell gets a primary
// and a secondary block, giving two stacked lines.
html::Node placeholder_row() {
    return html::Element("div")
        .cls("history__row")
        .children({
            html::Element("div").cls("history__role").child(block("skel skel--hist-role")),
            html::Element("div").cls("history__champ").child(block("skel skel--hist-champ")),
            html::Element("div").cls("history__middle").child(block("skel skel--hist-line")),
            html::Element("div")
                .cls("history__metric")
                .children({
                    block("skel skel--hist-primary"),
                    block("skel skel--hist-secondary"),
                }),
        });
}

}  // namespace

// The props are empty and ignored, so the output is fixed and never reflects loaded data.
html::Node HistorySkeleton(const HistorySkeletonProps&) {
    std::vector<html::Node> scope;
    // Three scope cells, matching the three-element scope array of HistoryProps.
    for (int i = 0; i < 3; ++i) {
        scope.push_back(
            html::Element("div").cls("history__scope-cell").child(block("skel skel--hist-scope")));
    }
    std::vector<html::Node> pills;
    // Four pills, one per filter value 0 to 3 listed in HistoryProps.
    for (int i = 0; i < 4; ++i) pills.push_back(block("skel skel--hist-pill"));
    std::vector<html::Node> rows;
    for (int i = 0; i < 6; ++i) rows.push_back(placeholder_row());
    // The three vectors are moved into their containers, since they are not used after this.
    return html::Element("div").cls("history").child(
        html::Element("section")
            .cls("history__card")
            .children({
                html::Element("div").cls("history__scope").children(std::move(scope)),
                html::Element("div").cls("history__filter").children(std::move(pills)),
                html::Element("div").cls("history__rows").children(std::move(rows)),
            }));
}

}  // namespace plinthora::desktop_app::dashboard::history
