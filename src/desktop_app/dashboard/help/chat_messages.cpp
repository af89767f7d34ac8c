/*
 * Renders the Help card on chat announcements: a centred lead paragraph, then a list of three
 * when/message pairs that pair_items reads from help texts 33 to 38.
 */
#include "desktop_app/dashboard/help/chat_messages.hpp"

namespace plinthora::desktop_app::dashboard::help {

html::Node ChatMessages(const HelpSectionProps& props) {
    const texts::HelpTexts& t = *props.texts;
    return help_card(t[3])
        .child(html::Element("p").cls("help__lead help__lead--center").text(t[32]))
        .child(html::Element("div")
                   .cls("chat__list")
                   .children(pair_items(
                       t, 33, 3, {"div", "chat__item", "div", "chat__when", "div", "chat__msg"})));
}

}  // namespace plinthora::desktop_app::dashboard::help
