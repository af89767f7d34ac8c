/*
 * Builds the card for a live game in which no round runs: an off phase dot, a heading and an idle
 * body. All of it comes from the props' text table, and no other prop is read.
 */
#include "desktop_app/dashboard/live_match/not_ranked.hpp"

#include "desktop_app/dashboard/live_match/parts.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node NotRankedCard(const LiveMatchProps& props) {
    const auto& t = props.texts;
    return card(t[85], {
                           phase("off", t[86]),
                           html::Element("h2").cls("lm__h2").text(t[87]),
                           idle({idle_body(t[88])}),
                       });
}

}  // namespace plinthora::desktop_app::dashboard::live_match
