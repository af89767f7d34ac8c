/*
 * Builds the markup pieces the Live Match cards share, each a function that returns an html::Node
 * tree with fixed lm__ classes. bucket_rows holds the logic. Its Buckets variant picks the figure
 * and share text that every tile shows. The Resolved variant swaps in the winning tile's figures,
 * and the Voided variant adds a stamp. buckets then wraps the rows in a div.
 */
#include "desktop_app/dashboard/live_match/parts.hpp"

#include "format/labels.hpp"

#include <array>
#include <string>
#include <utility>

namespace plinthora::desktop_app::dashboard::live_match {

namespace {

// The tiles are always drawn in this order, whatever the variant.
constexpr std::array<Outcome, 4> outcome_order{Outcome::Kill, Outcome::Assist, Outcome::Victim,
                                               Outcome::Mia};
constexpr std::size_t voided_stamp = 51;
constexpr std::string_view no_figure = "—";

// Only the Resolved variant marks tiles: the one equal to the winner gets the winner modifier and
// the rest are dimmed. An empty winner equals no outcome, so then all four tiles are dimmed.
std::string_view bucket_class(Buckets variant, Outcome outcome, std::optional<Outcome> winner) {
    if (variant != Buckets::Resolved) return "lm__bucket";
    return winner == outcome ? "lm__bucket lm__bucket--winner" : "lm__bucket lm__bucket--dim";
}

// Six characters fit a tile at full size ("12,480"); longer figures get the smaller face.
constexpr std::size_t long_stat = 6;

// Compares the byte length. "12,480" has six bytes and keeps the full size; "123,456" has seven
// and gets the long modifier.
html::Node bucket_stat(std::string_view text) {
    return html::Element("div")
        .cls(text.size() > long_stat ? "lm__bucket-stat lm__bucket-stat--long" : "lm__bucket-stat")
        .text(text);
}

}  // namespace

html::Node card(std::string_view label, std::vector<html::Node> children) {
    return html::Element("section")
        .cls("lm__card")
        .attr("data-label", label)
        .children(std::move(children));
}

html::Node phase(std::string_view dot, std::string_view text) {
    return html::Element("div")
        .cls("lm__phase")
        .children({
            html::Element("span").cls(std::string("lm__phase-dot lm__phase-dot--").append(dot)),
            html::Node::text(text),
        });
}

html::Node dots() {
    return html::Element("div")
        .cls("lm__dots")
        .children({
            html::Element("span"),
            html::Element("span"),
            html::Element("span"),
        });
}

html::Node idle(std::vector<html::Node> children) {
    return html::Element("div").cls("lm__idle").children(std::move(children));
}

html::Node idle_body(std::string_view text) {
    return html::Element("div").cls("lm__idle-body").text(text);
}

html::Node pool_cell(std::string_view key, std::string_view value, std::string_view small,
                     bool featured) {
    return html::Element("div")
        .cls(featured ? "lm__pool-cell lm__pool-cell--featured" : "lm__pool-cell")
        .children({
            html::Element("span").cls("lm__pool-k").text(key),
            html::Element("span").cls("lm__pool-v").text(value),
            html::Element("span").cls("lm__pool-small").text(small),
        });
}

std::vector<html::Node> bucket_rows(Buckets variant, const texts::LiveMatchTexts& texts,
                                    std::string_view share, const WinningTile& winner) {
    // The program receives no live counts; only the two cards it never shows keep zeros.
    std::string_view stat = "0";
    // Variants that match no branch below keep these defaults, so Voided shows "0" and "0%". Flat
    // keeps the "0" figure but gets a dashed share.
    std::string_view share_text = "0%";
    if (variant == Buckets::Preview) {
        stat = no_figure;
        share_text = share;
    } else if (variant == Buckets::Flat) {
        share_text = no_figure;
    } else if (variant == Buckets::Plain || variant == Buckets::Resolved) {
        stat = no_figure;
        share_text = no_figure;
    }

    std::vector<html::Node> rows;
    rows.reserve(outcome_order.size());
    for (const Outcome outcome : outcome_order) {
        // True for at most one tile, and never when the winner is empty, because an empty optional
        // compares unequal to every outcome.
        const bool winning = variant == Buckets::Resolved && winner.outcome == outcome;
        html::Element row("div");
        row.cls(bucket_class(variant, outcome, winner.outcome));
        // The stamp is added before the label so that it is the row's first child. Its text is the
        // table entry at voided_stamp.
        if (variant == Buckets::Voided) {
            row.child(html::Element("span")
                          .cls("lm__bucket-stamp lm__bucket-stamp--reverted")
                          .text(texts[voided_stamp]));
        }
        row.child(
               html::Element("span").cls("lm__bucket-label").text(format::outcome_label(outcome)))
            .child(bucket_stat(winning ? winner.count : stat))
            .child(html::Element("div")
                       .cls("lm__bucket-share")
                       .text(winning ? winner.share : share_text));
        rows.push_back(std::move(row));
    }
    return rows;
}

html::Node buckets(std::string_view classes, std::vector<html::Node> rows) {
    return html::Element("div").cls(classes).children(std::move(rows));
}

}  // namespace plinthora::desktop_app::dashboard::live_match
