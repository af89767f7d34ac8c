/*
 * Builds the Stats page's Pattern card. A lead sentence puts the games count, followed by its
 * noun, in an emphasized middle, and each row of view.pattern_rows becomes one bucket showing
 * label, share and count in that order. All texts come ready-made from the view and from the
 * StatsTexts table, read by the fixed indices below; nothing is computed here.
 */
#include "desktop_app/dashboard/stats/cards.hpp"

#include <string>
#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::stats {

namespace {

// Positions in the StatsTexts table. Each must stay in step with that table's order, or the card
// shows another entry's text.
constexpr std::size_t pattern_label = 21;
constexpr std::size_t across = 15;
constexpr std::size_t how_often = 22;
constexpr std::size_t games_noun = 37;

}  // namespace

html::Node Pattern(const StatsSectionProps& props) {
    // The emphasis reads as value, one space, then the noun entry, so a games_value of "12"
    // becomes "12" followed by the noun.
    std::string games = props.view.games_value;
    games.push_back(' ');
    games.append(props.texts[games_noun]);
    std::vector<html::Node> buckets;
    // pattern_rows is a fixed array of four, so four buckets are drawn every time, even when a
    // row's strings are empty.
    for (const PatternRow& row : props.view.pattern_rows) {
        buckets.push_back(html::Element("div")
                              .cls("stats__bucket")
                              .children({
                                  html::Element("span").cls("stats__bucket-lbl").text(row.label),
                                  html::Element("span").cls("stats__bucket-pct").text(row.share),
                                  html::Element("span").cls("stats__bucket-count").text(row.count),
                              }));
    }
    // The lead paragraph mixes text and an em child, so the order of the text, child, text calls
    // is the sentence's word order.
    return html::Element("section")
        .cls("stats__card")
        .attr("data-label", props.texts[pattern_label])
        .children({
            html::Element("p")
                .cls("stats__lead")
                .text(props.texts[across])
                .child(html::Element("em").cls("stats__em").text(games))
                .text(props.texts[how_often]),
            html::Element("div").cls("stats__buckets").children(std::move(buckets)),
        });
}

}  // namespace plinthora::desktop_app::dashboard::stats
