/*
 * Builds the engagement card of the Stats page. It makes one row per entry of
 * view.engagement_rows, each with a label, a value, a progress bar whose fill width comes from the
 * row, and a description.
 */
#include "desktop_app/dashboard/stats/cards.hpp"

#include <string>
#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::stats {

namespace {

// Index into the stats texts table for the card's title.
constexpr std::size_t card_label = 28;

}  // namespace

html::Node Engagement(const StatsSectionProps& props) {
    std::vector<html::Node> rows;
    for (const EngagementRow& row : props.view.engagement_rows) {
        // The fill is written as a percentage width. For example, fill 42 gives "width: 42%;". No
        // limit is applied here, so the value is used as given.
        std::string width = "width: ";
        width.append(std::to_string(row.fill)).append("%;");
        rows.push_back(
            html::Element("div")
                .cls("stats__eng-row")
                .children({
                    html::Element("span").cls("stats__eng-label").text(row.label),
                    html::Element("span").cls("stats__eng-value").text(row.value),
                    html::Element("div")
                        .cls("stats__progress")
                        .child(
                            html::Element("div").cls("stats__progress-fill").attr("style", width)),
                    html::Element("p").cls("stats__eng-desc").text(row.description),
                }));
    }
    // With no rows the card still renders, holding an empty "stats__eng" container.
    return html::Element("section")
        .cls("stats__card")
        .attr("data-label", props.texts[card_label])
        .child(html::Element("div").cls("stats__eng").children(std::move(rows)));
}

}  // namespace plinthora::desktop_app::dashboard::stats
