// DocHead: the document head's part of the tree, one style element with the six font faces and
// then the 47 stylesheet links, in cascade order. It has no properties, so it renders once.
#pragma once

#include "html/node.hpp"

#include <array>
#include <string_view>

namespace plinthora::assets {

struct DocHeadProps {
    bool operator==(const DocHeadProps&) const = default;
};

// The stylesheets under the assets, in link order: a later file wins over an earlier one.
inline constexpr std::array<std::string_view, 47> kStylesheets{
    "global.css",
    "logo.css",
    "titlebar.css",
    "splash.css",
    "login.css",
    "dashboard/nav.css",
    "dashboard/pagination.css",
    "dashboard/settings/page.css",
    "dashboard/settings/layout.css",
    "dashboard/settings/delay.css",
    "dashboard/live_match/common.css",
    "dashboard/live_match/open_league.css",
    "dashboard/live_match/client_detected.css",
    "dashboard/live_match/champ_select.css",
    "dashboard/live_match/loading.css",
    "dashboard/live_match/live.css",
    "dashboard/live_match/locked.css",
    "dashboard/live_match/resolved.css",
    "dashboard/live_match/voided.css",
    "dashboard/live_match/empty_pool.css",
    "dashboard/history/page.css",
    "dashboard/history/skeleton.css",
    "dashboard/leaderboard/page.css",
    "dashboard/leaderboard/layout.css",
    "dashboard/leaderboard/list.css",
    "dashboard/leaderboard/skeleton.css",
    "dashboard/leaderboard/filter/container.css",
    "dashboard/leaderboard/filter/layout.css",
    "dashboard/stats/page.css",
    "dashboard/stats/layout.css",
    "dashboard/stats/skeleton.css",
    "dashboard/stats/overview.css",
    "dashboard/stats/outcomes.css",
    "dashboard/stats/predictions_over_time.css",
    "dashboard/stats/pattern.css",
    "dashboard/stats/most_predicted.css",
    "dashboard/stats/engagement.css",
    "dashboard/help/page.css",
    "dashboard/help/layout.css",
    "dashboard/help/how_it_works.css",
    "dashboard/help/match_timeline.css",
    "dashboard/help/stream_delay.css",
    "dashboard/help/earning_pl.css",
    "dashboard/help/chat_messages.css",
    "dashboard/help/troubleshooting.css",
    "dashboard/help/about.css",
    "dashboard/help/modals.css",
};

// The style element and the 47 links, as one fragment.
html::Node DocHead(const DocHeadProps& props);

}  // namespace plinthora::assets
