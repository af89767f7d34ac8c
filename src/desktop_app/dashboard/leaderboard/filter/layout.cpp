/*
 * Renders the two leaderboard tabs, each as its own component. Each tab gets the selected tab, its
 * label from the texts table and the shared on_tab handler. tab_button compares the selected tab
 * with the tab's own number to pick the active class, and binds a click that reports that number.
 * For example, with tab 1 selected, the streamers button is plain, the channel button is active,
 * and clicking streamers calls on_tab(0).
 */
#include "desktop_app/dashboard/leaderboard/filter/layout.hpp"

#include "reactive/component.hpp"

namespace plinthora::desktop_app::dashboard::leaderboard {

namespace {

// Entry numbers of the two tab labels in the leaderboard texts table.
constexpr std::size_t streamers_label = 0;
constexpr std::size_t channel_label = 1;

// The lambda captures copies of on_click and own, so the handler fires with the tab's fixed number
// whatever tab is selected when it is clicked.
html::Node tab_button(const LeaderboardTabProps& props, std::uint64_t own) {
    const reactive::Handler<> click =
        reactive::handler([on_click = props.on_click, own] { on_click(own); });
    return html::Element("button")
        .cls(props.tab == own ? "lb__tab lb__tab--active" : "lb__tab")
        .on(html::Event::Click, click.id())
        .text(props.label);
}

}  // namespace

html::Node StreamerTab(const LeaderboardTabProps& props) {
    return tab_button(props, 0);
}

html::Node ChannelTab(const LeaderboardTabProps& props) {
    return tab_button(props, 1);
}

html::Node FilterLayout(const LeaderboardFilterProps& props) {
    return html::Element("div")
        .cls("lb__tabs")
        .children({
            reactive::component(&StreamerTab,
                                LeaderboardTabProps{.tab = props.tab,
                                                    .label = props.texts[streamers_label],
                                                    .on_click = props.on_tab}),
            reactive::component(&ChannelTab,
                                LeaderboardTabProps{.tab = props.tab,
                                                    .label = props.texts[channel_label],
                                                    .on_click = props.on_tab}),
        });
}

}  // namespace plinthora::desktop_app::dashboard::leaderboard
