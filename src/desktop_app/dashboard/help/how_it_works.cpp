/*
 * Renders the Help card on how a round works: a centred lead paragraph, one tile per entry of the
 * texts' facts list, and four label-description buckets taken from texts 7 to 14 by pair_items.
 */
#include "desktop_app/dashboard/help/how_it_works.hpp"

#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::help {

html::Node HowItWorks(const HelpSectionProps& props) {
    const texts::HelpTexts& t = *props.texts;
    std::vector<html::Node> facts;
    // Exactly one tile is pushed per fact, so this single reservation covers the whole loop.
    facts.reserve(t.facts.size());
    for (const texts::HelpFact& fact : t.facts) {
        // An accented fact gets the extra gold modifier class. In each tile the value span comes
        // before the label span.
        facts.push_back(html::Element("div")
                            .cls(fact.accent ? "how__fact how__fact--gold" : "how__fact")
                            .children({
                                html::Element("span").cls("how__fact-v").text(fact.value),
                                html::Element("span").cls("how__fact-k").text(fact.label),
                            }));
    }
    return help_card(t[0])
        .child(html::Element("p").cls("help__lead help__lead--center").text(t[6]))
        .child(html::Element("div").cls("how__facts").children(std::move(facts)))
        .child(html::Element("div")
                   .cls("how__buckets")
                   .children(pair_items(t, 7, 4,
                                        {"div", "how__bucket", "span", "how__bucket-lbl", "span",
                                         "how__bucket-desc"})));
}

}  // namespace plinthora::desktop_app::dashboard::help
