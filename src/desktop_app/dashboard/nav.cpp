/*
 * Builds the dashboard frame: one button per page, in tab_order, inside a nav strip, followed by
 * the given content node. A tab's click runs its own handler, which calls on_select with that
 * tab's page. Switching pages is left to whoever supplies on_select and active.
 */
#include "desktop_app/dashboard/nav.hpp"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard {

namespace {

constexpr std::array<NavPage, 6> tab_order{NavPage::LiveMatch,   NavPage::History,
                                           NavPage::Leaderboard, NavPage::Stats,
                                           NavPage::Help,        NavPage::Settings};

}  // namespace

html::Node nav_tab(NavPage page, std::string_view label, NavPage active,
                   const reactive::Handler<NavPage>& on_select) {
    // A handler per tab, keyed by its count at this call site, so each keeps its id.
    const reactive::Handler<> click = reactive::handler([on_select, page] { on_select(page); });
    return html::Element("button")
        .cls(page == active ? "nav__tab nav__tab--active" : "nav__tab")
        .on(html::Event::Click, click.id())
        .text(label);
}

html::Node Nav(const NavProps& props) {
    std::vector<html::Node> tabs;
    tabs.reserve(tab_order.size());
    for (const NavPage page : tab_order) {
        // The label is looked up by the page's enum value, not by its place in tab_order, so the
        // nav texts must follow the order of NavPage.
        tabs.push_back(nav_tab(page, props.texts[static_cast<std::size_t>(page)], props.active,
                               props.on_select));
    }
    return html::Element("div").cls("nav").children({
        html::Element("nav").cls("nav__strip").children(std::move(tabs)),
        html::Element("div").cls("nav__content").child(props.content),
    });
}

}  // namespace plinthora::desktop_app::dashboard
