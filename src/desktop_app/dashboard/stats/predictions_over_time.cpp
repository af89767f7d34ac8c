/*
 * Draws the predictions trend card: an SVG bar chart of view.bars over three grid lines, a hover
 * row with one tip per day label, and an axis naming the range's start on the left and today on
 * the right. Bars stand on the plot's bottom edge inside a 600 by 140 viewBox, one per 20-unit
 * step, and the last bar gets the today modifier class. The axis start label is picked from the
 * texts by range.
 */
#include "desktop_app/dashboard/stats/cards.hpp"

#include <string>
#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::stats {

namespace {

constexpr std::size_t card_label = 23;
constexpr std::size_t trend_title = 24;
constexpr std::size_t today_prefix = 25;
constexpr std::size_t first_start_label = 4;  // "7D Ago" .. "Launch" follow the range index
// Range values above last_range have no start label and leave the axis's left end empty.
constexpr std::uint64_t last_range = 3;
// Matches the viewBox height, so the bars' base is the SVG's bottom edge.
constexpr std::uint32_t plot_height = 140;

// A full-width horizontal rule at height y; x2 matches the viewBox width of 600.
html::Node grid_line(std::string_view y) {
    return html::Element("line")
        .cls("stats__grid-line")
        .attr("x1", "0")
        .attr("x2", "600")
        .attr("y1", y)
        .attr("y2", y);
}

}  // namespace

html::Node PredictionsOverTime(const PredictionsOverTimeProps& props) {
    const StatsView& view = props.view;
    std::vector<html::Node> plot;
    plot.reserve(3 + view.bars.size());
    // Lines at a quarter, half and three quarters of the 140-unit height. They are pushed before
    // the bars, so the bars paint over them.
    plot.push_back(grid_line("35"));
    plot.push_back(grid_line("70"));
    plot.push_back(grid_line("105"));
    for (std::size_t k = 0; k < view.bars.size(); ++k) {
        const std::uint32_t height = view.bars[k];
        // SVG y grows downward, so a bar's top is plot_height minus its height: a height of 100
        // gives y = 40. Heights above 140 get y = 0 rather than a wrapped unsigned result.
        const std::uint32_t y = height > plot_height ? 0 : plot_height - height;
        // Bar k sits at x = 20k with width 16, leaving a 4-unit gap. With 30 slots the last bar
        // spans x 580 to 596 of the 600-wide box.
        plot.push_back(html::Element("rect")
                           .cls(k + 1 == view.bars.size()
                                    ? "stats__chart-bar stats__chart-bar--today"
                                    : "stats__chart-bar")
                           .attr("x", std::to_string(20 * k))
                           .attr("y", std::to_string(y))
                           .attr("width", "16")
                           .attr("height", std::to_string(height)));
    }
    std::vector<html::Node> tips;
    // There is one hover cell per label, so the hover row can hold fewer cells than there are bar
    // slots.
    tips.reserve(view.day_labels.size());
    for (const std::string& label : view.day_labels) {
        tips.push_back(html::Element("div")
                           .cls("stats__hovercell")
                           .child(html::Element("div").cls("stats__bar-tip").text(label)));
    }
    // The prefix and today are joined with no separator, so any space must be part of the text
    // entry.
    std::string today(props.texts[today_prefix]);
    today.append(view.today);
    const std::string_view start =
        props.range <= last_range ? props.texts[first_start_label + props.range] : "";

    return html::Element("section")
        .cls("stats__card")
        .attr("data-label", props.texts[card_label])
        .child(
            html::Element("div")
                .cls("stats__chart")
                .children({
                    html::Element("div").cls("stats__chart-title").text(props.texts[trend_title]),
                    html::Element("div")
                        .cls("stats__chart-plot")
                        .children({
                            html::Element("svg")
                                .cls("stats__chart-svg")
                                .attr("viewBox", "0 0 600 140")
                                .attr("preserveAspectRatio", "none")
                                .children(std::move(plot)),
                            html::Element("div")
                                .cls("stats__chart-hover")
                                .children(std::move(tips)),
                        }),
                    html::Element("div")
                        .cls("stats__axis")
                        .children({
                            html::Element("span").text(start),
                            html::Element("span").text(today),
                        }),
                }));
}

}  // namespace plinthora::desktop_app::dashboard::stats
