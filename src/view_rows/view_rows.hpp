// The rows of the History, Leaderboard and Stats lists: the backend's page data mapped into
// ready-made texts, classes and flags, so the components only place them. Every mapper is pure
// and keeps the list's length and order.
#pragma once

#include "ebs_client/page_records.hpp"
#include "format/names.hpp"
#include "platform/build_settings/build_settings.hpp"
#include "texts/texts.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::view_rows {

// The kind of a history round, from its status text.
enum class HistoryStatus : std::uint8_t { Completed = 0, Voided = 1, Empty = 2 };

struct HistoryRow {
    std::string initials;
    std::string champion_icon_url;
    std::string champion;
    std::string lane;
    std::string date;
    std::string badge;
    std::string correct_pct;
    std::string wrong_pct;
    std::string predictors_label;
    std::string status_label;
    std::string when;
    std::string sentence;
    std::string predictors;
    std::string_view row_class;  // a constant
    std::string player;
    std::optional<format::RoleIcon> role_icon;
    std::string_view team_class;  // a constant, possibly empty
    std::string team_label;
    bool first_of_day = false;
    HistoryStatus status = HistoryStatus::Empty;

    bool operator==(const HistoryRow&) const = default;
};

struct LeaderboardRow {
    std::string rank;
    std::string initials;
    std::string avatar_url;
    std::string name;
    std::string games_label;
    std::string correct_pct;
    std::string wrong_pct;
    std::string predictions_label;
    bool is_you = false;

    bool operator==(const LeaderboardRow&) const = default;
};

struct TopGameRow {
    std::string initials;
    std::string champion_icon_url;
    std::string name;
    std::string outcome;
    std::string lane;
    std::string team;
    std::string when;
    std::string correct_pct;
    std::string wrong_pct;
    std::string predictors_label;
    bool highlight = false;

    bool operator==(const TopGameRow&) const = default;
};

// One row per round. `fallback_player` names rounds without a Riot ID: the signed-in streamer's
// display name, empty when signed out. Rows whose date differs from the row above open a day.
std::vector<HistoryRow> history_rows(std::span<const ebs_client::HistoryRound> rounds,
                                     const texts::HistoryTexts& texts,
                                     std::string_view fallback_player,
                                     const platform::BuildSettings& settings);
// The same with the champion-image service this binary was built with.
std::vector<HistoryRow> history_rows(std::span<const ebs_client::HistoryRound> rounds,
                                     const texts::HistoryTexts& texts,
                                     std::string_view fallback_player);

std::vector<LeaderboardRow> streamer_rows(std::span<const ebs_client::LbStreamer> streamers,
                                          const texts::LeaderboardTexts& texts);

// Viewers are ranked by their position in the list, from 1.
std::vector<LeaderboardRow> viewer_rows(std::span<const ebs_client::LbViewer> viewers,
                                        const texts::LeaderboardTexts& texts);

// `now_ms` is the one current time of the render; only the first row is highlighted.
std::vector<TopGameRow> top_game_rows(std::span<const ebs_client::StatsTopGame> games,
                                      std::int64_t now_ms, const texts::StatsTexts& texts,
                                      const platform::BuildSettings& settings);
// The same with the champion-image service this binary was built with.
std::vector<TopGameRow> top_game_rows(std::span<const ebs_client::StatsTopGame> games,
                                      std::int64_t now_ms, const texts::StatsTexts& texts);

// `compact_count` of each daily count, in order.
std::vector<std::string> compact_counts(std::span<const std::int64_t> counts);

}  // namespace plinthora::view_rows
