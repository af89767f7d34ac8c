/*
 * Wraps the tab bar layout in an lb__filter div, handing the same props to FilterLayout through
 * reactive::component rather than calling it directly.
 */
#include "desktop_app/dashboard/leaderboard/filter/container.hpp"

#include "desktop_app/dashboard/leaderboard/filter/layout.hpp"
#include "reactive/component.hpp"

namespace plinthora::desktop_app::dashboard::leaderboard {

html::Node Filter(const LeaderboardFilterProps& props) {
    return html::Element("div").cls("lb__filter").child(reactive::component(&FilterLayout, props));
}

}  // namespace plinthora::desktop_app::dashboard::leaderboard
