/*
 * Builds the voided round's card: a hero with a stamp, a headline and explanatory lines, then a
 * pool, the buckets in their Voided variant and a revert note. Every text is an entry of the
 * props' Live Match table.
 */
#include "desktop_app/dashboard/live_match/voided.hpp"

#include "desktop_app/dashboard/live_match/parts.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

// Reads only props.texts, so the clock, the outcome and the other reading values never appear on
// this card.
html::Node VoidedCard(const LiveMatchProps& props) {
    const auto& t = props.texts;
    // The first two pool cells are featured, and every pool figure is a literal "0" rather than a
    // count. The Voided variant of bucket_rows stamps each of the four tiles and leaves them at
    // "0" and "0%".
    return card(t[42],
                {
                    html::Element("div")
                        .cls("lm__void-hero")
                        .children({
                            html::Element("div")
                                .cls("lm__void-stamp")
                                .children({
                                    html::Element("span").cls("lm__void-pip"),
                                    html::Node::text(t[43]),
                                }),
                            html::Element("div")
                                .cls("lm__void-headline")
                                .text(t[44])
                                .child(html::Element("em").cls("lm__em-danger").text(t[45])),
                            html::Element("div").cls("lm__void-pbp").text(t[46]),
                            html::Element("div").cls("lm__void-ts").text(t[47]),
                        }),
                    html::Element("div")
                        .cls("lm__pool")
                        .children({
                            pool_cell(t[22], "0", t[48], true),
                            pool_cell(t[23], "0", t[49], true),
                            pool_cell(t[24], "0", t[50], false),
                        }),
                    buckets("lm__buckets lm__buckets--voided", bucket_rows(Buckets::Voided, *t)),
                    html::Element("div")
                        .cls("lm__revert-note")
                        .children({
                            html::Element("div").cls("lm__revert-label").text(t[52]),
                            html::Element("div").cls("lm__revert-body").text(t[53]),
                        }),
                });
}

}  // namespace plinthora::desktop_app::dashboard::live_match
