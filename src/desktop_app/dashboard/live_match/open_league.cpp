/*
 * Builds the card shown while no League client runs: an off phase dot, a heading, a sub line and
 * an idle block with animated dots. All of it comes from the props' text table.
 */
#include "desktop_app/dashboard/live_match/open_league.hpp"

#include "desktop_app/dashboard/live_match/parts.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node OpenLeagueCard(const LiveMatchProps& props) {
    const auto& t = props.texts;
    return card(t[62], {
                           phase("off", t[63]),
                           html::Element("h2").cls("lm__h2").text(t[64]),
                           html::Element("p").cls("lm__sub").text(t[65]),
                           idle({dots(), idle_body(t[66])}),
                       });
}

}  // namespace plinthora::desktop_app::dashboard::live_match
