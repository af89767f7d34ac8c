/*
 * Builds the troubleshooting Help card: text 4 as its title, and children from pair_items starting
 * at text 39 with a count of 5, using danger-styled question and answer classes.
 */
#include "desktop_app/dashboard/help/troubleshooting.hpp"

namespace plinthora::desktop_app::dashboard::help {

html::Node Troubleshooting(const HelpSectionProps& props) {
    const texts::HelpTexts& t = *props.texts;
    return help_card(t[4]).children(pair_items(
        t, 39, 5, {"div", "help__qa help__qa--danger", "div", "help__q", "div", "help__a"}));
}

}  // namespace plinthora::desktop_app::dashboard::help
