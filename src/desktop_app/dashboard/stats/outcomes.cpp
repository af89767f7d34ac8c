/*
 * Builds the outcomes card of the Stats page, using outcome_row for each line. The lead sentence
 * wraps the games count in emphasis between two text pieces. Then come three rows: completed,
 * canceled and the row labelled by text 19. A note closes the card.
 */
#include "desktop_app/dashboard/stats/cards.hpp"

#include <string>

namespace plinthora::desktop_app::dashboard::stats {

namespace {

// Positions of this card's strings in the stats texts table.
constexpr std::size_t outcomes_label = 14;
constexpr std::size_t across = 15;
constexpr std::size_t how_each_ended = 16;
constexpr std::size_t completed = 17;
constexpr std::size_t canceled = 18;
constexpr std::size_t empty = 19;
constexpr std::size_t outcomes_note = 20;
constexpr std::size_t games_noun = 37;

}  // namespace

// The modifier is appended after a space. For example, "stats__outcome--completed" gives
// "stats__outcome stats__outcome--completed", and an empty modifier leaves just "stats__outcome "
// with a trailing space.
html::Node outcome_row(std::string_view label, const OutcomeCell& cell, std::string_view modifier) {
    std::string classes = "stats__outcome ";
    classes.append(modifier);
    return html::Element("div").cls(classes).children({
        html::Element("span").cls("stats__outcome-lbl").text(label),
        html::Element("span").cls("stats__outcome-v").text(cell.count),
        html::Element("span").cls("stats__outcome-pct").text(cell.share),
    });
}

// The emphasised part is games_value, a space and text 37. For example, a games_value of "12"
// becomes "12 " followed by that noun.
html::Node Outcomes(const StatsSectionProps& props) {
    const StatsView& view = props.view;
    std::string games = view.games_value;
    games.push_back(' ');
    games.append(props.texts[games_noun]);
    return html::Element("section")
        .cls("stats__card")
        .attr("data-label", props.texts[outcomes_label])
        .children({
            html::Element("p")
                .cls("stats__lead")
                .text(props.texts[across])
                .child(html::Element("em").cls("stats__em").text(games))
                .text(props.texts[how_each_ended]),
            html::Element("div")
                .cls("stats__outcomes")
                .children({
                    outcome_row(props.texts[completed], view.outcome_completed,
                                "stats__outcome--completed"),
                    outcome_row(props.texts[canceled], view.outcome_canceled,
                                "stats__outcome--canceled"),
                    outcome_row(props.texts[empty], view.outcome_empty, ""),
                }),
            html::Element("p")
                .cls("stats__lead stats__lead--note")
                .text(props.texts[outcomes_note]),
        });
}

}  // namespace plinthora::desktop_app::dashboard::stats
