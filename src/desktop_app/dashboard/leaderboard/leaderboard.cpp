/*
 * Wraps the page layout in the root "lb" div and passes the props through to it unchanged.
 */
#include "desktop_app/dashboard/leaderboard/leaderboard.hpp"

#include "desktop_app/dashboard/leaderboard/layout.hpp"
#include "reactive/component.hpp"

namespace plinthora::desktop_app::dashboard::leaderboard {

html::Node Leaderboard(const LeaderboardProps& props) {
    return html::Element("div").cls("lb").child(reactive::component(&LeaderboardLayout, props));
}

}  // namespace plinthora::desktop_app::dashboard::leaderboard
