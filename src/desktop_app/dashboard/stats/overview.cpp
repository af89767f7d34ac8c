/*
 * Builds the overview card of the Stats page. It shows a lead line naming the channel and four
 * headline cells made by hero_cell. Each cell shows a key, a value and a delta, and the delta is
 * styled as a fall when it starts with the down-triangle mark.
 */
#include "desktop_app/dashboard/stats/cards.hpp"

namespace plinthora::desktop_app::dashboard::stats {

namespace {

// Positions of this card's strings in the stats texts table.
constexpr std::size_t overview_label = 8;
constexpr std::size_t performance_for = 9;
constexpr std::size_t total_predictions = 10;
constexpr std::size_t games_key = 11;
constexpr std::size_t avg_predictors = 12;
constexpr std::size_t engagement_key = 13;
// Only a delta that begins with this mark is styled as a fall; a delta with the mark anywhere else
// stays plain.
constexpr std::string_view fall_mark = "\u25bc";

}  // namespace

// For example, a delta of "▼ 3%" gets the "--down" class, while "+3%" or an empty delta gets only
// the base class.
html::Node hero_cell(std::string_view key, std::string_view value, std::string_view delta) {
    return html::Element("div")
        .cls("stats__hero-cell")
        .children({
            html::Element("span").cls("stats__hero-k").text(key),
            html::Element("span").cls("stats__hero-v").text(value),
            html::Element("span")
                .cls(delta.starts_with(fall_mark) ? "stats__hero-delta stats__hero-delta--down"
                                                  : "stats__hero-delta")
                .text(delta),
        });
}

// The fourth cell puts engagement_note in the delta slot, so a note starting with the fall mark is
// also styled as a fall.
html::Node Overview(const OverviewProps& props) {
    const StatsView& view = props.view;
    return html::Element("section")
        .cls("stats__card")
        .attr("data-label", props.texts[overview_label])
        .children({
            html::Element("p")
                .cls("stats__lead")
                .text(props.texts[performance_for])
                .child(html::Element("em").cls("stats__em").text(props.channel_name)),
            html::Element("div")
                .cls("stats__hero")
                .children({
                    hero_cell(props.texts[total_predictions], view.predictions_value,
                              view.predictions_trend),
                    hero_cell(props.texts[games_key], view.games_value, view.games_trend),
                    hero_cell(props.texts[avg_predictors], view.avg_value, view.avg_trend),
                    hero_cell(props.texts[engagement_key], view.engagement_value,
                              view.engagement_note),
                }),
        });
}

}  // namespace plinthora::desktop_app::dashboard::stats
