/*
 * Lays out the page grid with the tab bar above the ranking card. The filter props are cut from
 * the card's props (selected tab and texts) plus the page's tab handler, so both children read the
 * same tab value from props.list.
 */
#include "desktop_app/dashboard/leaderboard/layout.hpp"

#include "desktop_app/dashboard/leaderboard/filter/container.hpp"
#include "desktop_app/dashboard/leaderboard/list.hpp"
#include "reactive/component.hpp"

namespace plinthora::desktop_app::dashboard::leaderboard {

html::Node LeaderboardLayout(const LeaderboardProps& props) {
    return html::Element("div")
        .cls("lb__grid")
        .children({
            reactive::component(&Filter, LeaderboardFilterProps{.tab = props.list.tab,
                                                                .texts = props.list.texts,
                                                                .on_tab = props.on_tab}),
            reactive::component(&List, props.list),
        });
}

}  // namespace plinthora::desktop_app::dashboard::leaderboard
