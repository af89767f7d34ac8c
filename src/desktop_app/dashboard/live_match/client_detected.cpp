/*
 * Builds the card for the client's lobby phase from the shared card parts. It holds an "on" phase
 * chip, a heading, the current lobby step shown beside dots(), and an idle body. All fixed wording
 * comes from texts entries 67 to 70; only lobby_step_text varies with the props.
 */
#include "desktop_app/dashboard/live_match/client_detected.hpp"

#include "desktop_app/dashboard/live_match/parts.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node ClientDetectedCard(const LiveMatchProps& props) {
    const auto& t = props.texts;
    return card(t[67], {
                           phase("on", t[68]),
                           html::Element("h2").cls("lm__h2").text(t[69]),
                           html::Element("div")
                               .cls("lm__activity")
                               .children({
                                   html::Element("span").text(props.lobby_step_text),
                                   dots(),
                               }),
                           idle({idle_body(t[70])}),
                       });
}

}  // namespace plinthora::desktop_app::dashboard::live_match
