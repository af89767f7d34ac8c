/*
 * Holds the Help page's shared builders and its grid. help_card and pair_items are called by the
 * card files to build their markup. HelpLayout wraps each card in reactive::component. The six
 * cards that only show text get a HelpSectionProps holding just the texts; About gets the full
 * props, including the dialog handlers.
 */
#include "desktop_app/dashboard/help/layout.hpp"

#include "desktop_app/dashboard/help/about.hpp"
#include "desktop_app/dashboard/help/chat_messages.hpp"
#include "desktop_app/dashboard/help/earning_pl.hpp"
#include "desktop_app/dashboard/help/how_it_works.hpp"
#include "desktop_app/dashboard/help/match_timeline.hpp"
#include "desktop_app/dashboard/help/stream_delay.hpp"
#include "desktop_app/dashboard/help/troubleshooting.hpp"
#include "reactive/component.hpp"

namespace plinthora::desktop_app::dashboard::help {

html::Element help_card(std::string_view title) {
    html::Element card("section");
    // The title becomes only a data-label attribute; no heading element is created.
    card.cls("help__card").attr("data-label", title);
    return card;
}

std::vector<html::Node> pair_items(const texts::HelpTexts& texts, std::size_t first,
                                   std::size_t count, const PairTemplate& item) {
    std::vector<html::Node> items;
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Pair i uses entries first + 2i and first + 2i + 1. For example, first = 7 and count = 4
        // reads 7/8, 9/10, 11/12 and 13/14.
        const std::size_t at = first + 2 * i;
        items.push_back(
            html::Element(item.item_tag)
                .cls(item.item_class)
                .children({
                    html::Element(item.first_tag).cls(item.first_class).text(texts[at]),
                    html::Element(item.second_tag).cls(item.second_class).text(texts[at + 1]),
                }));
    }
    return items;
}

html::Node HelpLayout(const HelpLayoutProps& props) {
    // Only the texts are carried over, so with the defaulted equality these props compare equal
    // whenever the texts do, whatever happens to the handlers.
    const HelpSectionProps section{.texts = props.texts};
    return html::Element("div")
        .cls("help__grid")
        .children({
            reactive::component(&HowItWorks, section),
            reactive::component(&MatchTimeline, section),
            reactive::component(&StreamDelay, section),
            reactive::component(&EarningPl, section),
            reactive::component(&ChatMessages, section),
            reactive::component(&Troubleshooting, section),
            reactive::component(&About, props),
        });
}

}  // namespace plinthora::desktop_app::dashboard::help
