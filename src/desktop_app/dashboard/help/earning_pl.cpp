/*
 * Renders the Help card on earning: a centred lead paragraph, then three question-answer blocks
 * from texts 26 to 31, placed directly in the card without a wrapper.
 */
#include "desktop_app/dashboard/help/earning_pl.hpp"

namespace plinthora::desktop_app::dashboard::help {

html::Node EarningPl(const HelpSectionProps& props) {
    const texts::HelpTexts& t = *props.texts;
    return help_card(t[2])
        .child(html::Element("p").cls("help__lead help__lead--center").text(t[25]))
        .children(pair_items(
            t, 26, 3, {"div", "help__qa help__qa--center", "div", "help__q", "div", "help__a"}));
}

}  // namespace plinthora::desktop_app::dashboard::help
