// The Help page's grid: the six explaining cards and the About card, which opens the dialogs.
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"
#include "texts/texts.hpp"

namespace plinthora::desktop_app::dashboard::help {

// The properties of HelpLayout and of About.
struct HelpLayoutProps {
    texts::TextsRef<texts::HelpTexts> texts;
    reactive::Handler<> on_open_docs_modal;
    reactive::Handler<> on_open_bug_modal;
    reactive::Handler<> on_open_support_modal;
    reactive::Handler<> on_open_twitch_policy;
    reactive::Handler<> on_open_riot_legal;

    bool operator==(const HelpLayoutProps&) const = default;
};

// The properties of the six cards that only show texts: they render again only when the
// language changes.
struct HelpSectionProps {
    texts::TextsRef<texts::HelpTexts> texts;

    bool operator==(const HelpSectionProps&) const = default;
};

// A card: a section whose title is shown from its data-label only.
html::Element help_card(std::string_view title);

// Items built from the table's consecutive entries taken two at a time, from `first`: an
// element of `item_tag`/`item_class` holding the first text in `first_tag`/`first_class` and
// the second in `second_tag`/`second_class`.
struct PairTemplate {
    std::string_view item_tag;
    std::string_view item_class;
    std::string_view first_tag;
    std::string_view first_class;
    std::string_view second_tag;
    std::string_view second_class;
};
std::vector<html::Node> pair_items(const texts::HelpTexts& texts, std::size_t first,
                                   std::size_t count, const PairTemplate& item);

html::Node HelpLayout(const HelpLayoutProps& props);

}  // namespace plinthora::desktop_app::dashboard::help
