/*
 * Builds the stream delay Help card: a card titled by text 23 holding one centred lead paragraph,
 * text 24, inside a "delay-note" div.
 */
#include "desktop_app/dashboard/help/stream_delay.hpp"

namespace plinthora::desktop_app::dashboard::help {

html::Node StreamDelay(const HelpSectionProps& props) {
    const texts::HelpTexts& t = *props.texts;
    return help_card(t[23]).child(
        html::Element("div")
            .cls("delay-note")
            .child(html::Element("p").cls("help__lead help__lead--center").text(t[24])));
}

}  // namespace plinthora::desktop_app::dashboard::help
