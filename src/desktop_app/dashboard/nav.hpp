// The dashboard frame: a strip of six tabs over the content area that holds the current page.
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"
#include "shared_types.hpp"
#include "texts/texts.hpp"

namespace plinthora::desktop_app::dashboard {

struct NavProps {
    texts::TextsRef<texts::NavTexts> texts;
    NavPage active = NavPage::LiveMatch;
    reactive::Handler<NavPage> on_select;
    html::Node content;

    bool operator==(const NavProps&) const = default;
};

// One tab: active when its page is the active one; a click selects its page (also the active).
html::Node nav_tab(NavPage page, std::string_view label, NavPage active,
                   const reactive::Handler<NavPage>& on_select);

html::Node Nav(const NavProps& props);

}  // namespace plinthora::desktop_app::dashboard
