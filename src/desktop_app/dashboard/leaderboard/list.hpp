// The Leaderboard page's card: the chosen ranking with its title, scope cells and rows, or the
// skeleton while the first reply is late.
#pragma once

#include "desktop_app/dashboard/leaderboard/props.hpp"
#include "html/node.hpp"

#include <string_view>

namespace plinthora::desktop_app::dashboard::leaderboard {

// A subtitle cut around its emphasis: the text before the first occurrence and the text after
// it; the whole subtitle before and nothing after when the emphasis does not occur.
struct SubtitleParts {
    std::string_view before;
    std::string_view after;
};
SubtitleParts split_subtitle(std::string_view subtitle, std::string_view emphasis);

html::Node List(const LeaderboardListProps& props);

}  // namespace plinthora::desktop_app::dashboard::leaderboard
