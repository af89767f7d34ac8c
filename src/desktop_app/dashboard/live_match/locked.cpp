/*
 * Builds the locked round's card from the props' text table alone: a heading, a lockout line,
 * three pool cells, the four outcome buckets and a waiting block under animated dots. No value
 * from the reading appears, so every figure on the card is a dash.
 */
#include "desktop_app/dashboard/live_match/locked.hpp"

#include "desktop_app/dashboard/live_match/parts.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node LockedCard(const LiveMatchProps& props) {
    const auto& t = props.texts;
    // Each of the three pool cells shows a dash with empty small text, and only the middle one is
    // featured. The Plain variant of bucket_rows likewise puts a dash in every tile's figure and
    // share.
    return card(t[30],
                {
                    html::Element("h2").cls("lm__h2").text(t[28]),
                    html::Element("div").cls("lm__lockout").text(t[31]),
                    html::Element("div")
                        .cls("lm__pool")
                        .children({
                            // No live counts reach the program.
                            pool_cell(t[22], "—", {}, false),
                            pool_cell(t[23], "—", {}, true),
                            pool_cell(t[24], "—", {}, false),
                        }),
                    buckets("lm__buckets lm__buckets--locked", bucket_rows(Buckets::Plain, *t)),
                    html::Element("div")
                        .cls("lm__awaiting")
                        .children({
                            dots(),
                            html::Element("div").cls("lm__awaiting-label").text(t[32]),
                            html::Element("div").cls("lm__awaiting-sub").text(t[33]),
                        }),
                });
}

}  // namespace plinthora::desktop_app::dashboard::live_match
