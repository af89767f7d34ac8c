/*
 * Builds the card of a round with no predictions. It shows a hero with a stamp, a literal "0"
 * figure with its label, and a headline whose emphasised tail is appended as an em child. Below
 * come three pool cells, the flat buckets and a promo block. Every string is a texts entry from 10
 * to 24 or a literal zero, so nothing on this card reads live figures from the props.
 */
#include "desktop_app/dashboard/live_match/empty_pool.hpp"

#include "desktop_app/dashboard/live_match/parts.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node EmptyPoolCard(const LiveMatchProps& props) {
    const auto& t = props.texts;
    return card(t[10], {
                           html::Element("div")
                               .cls("lm__empty-hero")
                               .children({
                                   html::Element("div").cls("lm__empty-stamp").text(t[11]),
                                   html::Element("div").cls("lm__empty-zero").text("0"),
                                   html::Element("div").cls("lm__empty-zero-lbl").text(t[12]),
                                   html::Element("div")
                                       .cls("lm__empty-headline")
                                       .text(t[13])
                                       .child(html::Element("em").cls("lm__em-accent").text(t[14])),
                                   html::Element("div").cls("lm__empty-pbp").text(t[15]),
                                   html::Element("div").cls("lm__empty-ts").text(t[16]),
                               }),
                           html::Element("div")
                               .cls("lm__pool")
                               .children({
                                   pool_cell(t[22], "0", t[17], false),
                                   pool_cell(t[23], "0", t[18], false),
                                   pool_cell(t[24], "0", t[19], false),
                               }),
                           buckets("lm__buckets lm__buckets--flat", bucket_rows(Buckets::Flat, *t)),
                           html::Element("div")
                               .cls("lm__promo")
                               .children({
                                   html::Element("div").cls("lm__promo-label").text(t[20]),
                                   html::Element("div").cls("lm__promo-body").text(t[21]),
                               }),
                       });
}

}  // namespace plinthora::desktop_app::dashboard::live_match
