// The properties of the Leaderboard page's components, from the page down to one tab.
#pragma once

#include "reactive/handler.hpp"
#include "texts/texts.hpp"
#include "view_rows/view_rows.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::desktop_app::dashboard::leaderboard {

// One scope cell: a label of the page's table and its figure.
struct ScopeCell {
    std::string_view label;
    std::string value;

    bool operator==(const ScopeCell&) const = default;
};

// The card's properties.
struct LeaderboardListProps {
    bool loading = false;
    texts::TextsRef<texts::LeaderboardTexts> texts;
    std::uint64_t tab = 0;  // 0 streamers, any other value the channel
    std::vector<view_rows::LeaderboardRow> streamers;
    std::vector<view_rows::LeaderboardRow> viewers;
    std::array<ScopeCell, 2> streamer_scope{};
    std::array<ScopeCell, 2> channel_scope{};

    bool operator==(const LeaderboardListProps&) const = default;
};

// The page's and the layout's properties: the card's, then the tab action.
struct LeaderboardProps {
    LeaderboardListProps list;
    reactive::Handler<std::uint64_t> on_tab;

    bool operator==(const LeaderboardProps&) const = default;
};

struct LeaderboardFilterProps {
    std::uint64_t tab = 0;
    texts::TextsRef<texts::LeaderboardTexts> texts;
    reactive::Handler<std::uint64_t> on_tab;

    bool operator==(const LeaderboardFilterProps&) const = default;
};

struct LeaderboardTabProps {
    std::uint64_t tab = 0;  // the selected tab
    std::string_view label;
    reactive::Handler<std::uint64_t> on_click;

    bool operator==(const LeaderboardTabProps&) const = default;
};

}  // namespace plinthora::desktop_app::dashboard::leaderboard
