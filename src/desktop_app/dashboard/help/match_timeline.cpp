/*
 * Builds the match timeline Help card: a card titled by text 1 wrapping a "timeline" div whose
 * children come from pair_items, starting at text 15 with a count of 4.
 */
#include "desktop_app/dashboard/help/match_timeline.hpp"

namespace plinthora::desktop_app::dashboard::help {

html::Node MatchTimeline(const HelpSectionProps& props) {
    const texts::HelpTexts& t = *props.texts;
    return help_card(t[1]).child(
        html::Element("div")
            .cls("timeline")
            .children(pair_items(
                t, 15, 4,
                {"div", "timeline__step", "div", "timeline__clock", "div", "timeline__text"})));
}

}  // namespace plinthora::desktop_app::dashboard::help
