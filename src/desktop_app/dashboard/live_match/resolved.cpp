/*
 * Builds the resolved round's card from the props. A hero line names the streamer and the
 * outcome's label, with the time from resolved_figures beneath it. Three pool cells show
 * predictors, winners and wrong calls. In the buckets, the outcome's tile carries the winners
 * count and the winning share.
 */
#include "desktop_app/dashboard/live_match/resolved.hpp"

#include "desktop_app/dashboard/live_match/parts.hpp"
#include "format/labels.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node ResolvedCard(const LiveMatchProps& props) {
    const auto& t = props.texts;
    const ResolvedFigures& figures = props.resolved;
    html::Element headline("div");
    headline.cls("lm__resolve-headline");
    // Signed out there is no name, and the line begins with the piece's own blank.
    if (!props.streamer_name.empty()) headline.text(props.streamer_name);
    // The table entry follows the name. The em holds the outcome's label, or a dash when the props
    // carry no outcome.
    headline.text(t[35]).child(
        html::Element("em")
            .cls("lm__em-ok")
            .text(props.outcome ? format::outcome_label(*props.outcome) : std::string_view("—")));
    // When the outcome is empty no bucket matches, so all four tiles are dimmed and show dashes.
    return card(
        t[34], {
                   html::Element("div")
                       .cls("lm__resolve-hero")
                       .children({
                           std::move(headline),
                           html::Element("div").cls("lm__resolve-ts").text(figures.resolved_at),
                       }),
                   html::Element("div")
                       .cls("lm__pool")
                       .children({
                           pool_cell(t[23], figures.predictors, t[39], false),
                           pool_cell(t[25], figures.winners, t[37], true),
                           pool_cell(t[26], figures.wrong, t[38], false),
                       }),
                   buckets("lm__buckets lm__buckets--resolved",
                           bucket_rows(
                               Buckets::Resolved, *t, {},
                               WinningTile{props.outcome, figures.winners, figures.winning_share})),
               });
}

}  // namespace plinthora::desktop_app::dashboard::live_match
