// The page data the backend computes for the Leaderboard, History and Stats pages. Read only;
// every key listed is required unless it says otherwise.
#pragma once

#include "platform/json/result.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::ebs_client {

struct LbStreamer {
    std::int64_t rank = 0;
    std::string name;
    std::string login;
    std::optional<std::string> avatar;  // null or missing: none
    std::int64_t predictions = 0;
    std::int64_t winners = 0;  // default 0
    std::int64_t games = 0;
    bool is_you = false;

    bool operator==(const LbStreamer&) const = default;
};

struct LbViewer {
    std::string uid;
    std::int64_t correct = 0;
    std::int64_t wrong = 0;

    bool operator==(const LbViewer&) const = default;
};

// `/v1/leaderboard`
struct LeaderboardResponse {
    std::vector<LbStreamer> streamers;
    std::vector<LbViewer> viewers;
    std::int64_t channels = 0;
    std::int64_t channel_predictions = 0;

    bool operator==(const LeaderboardResponse&) const = default;
};

struct HistoryRound {
    std::string status;  // "completed", "canceled" or anything else
    std::optional<std::string> outcome;
    std::optional<std::string> champion;
    std::optional<std::string> riot_id;
    std::optional<std::string> lane;
    std::optional<std::string> team;
    std::int64_t predictors = 0;
    std::int64_t winners = 0;     // default 0
    std::int64_t created_at = 0;  // Unix ms

    bool operator==(const HistoryRound&) const = default;
};

// `/v1/history`
struct HistoryResponse {
    std::vector<HistoryRound> rows;
    std::int64_t games = 0;
    std::int64_t resolved = 0;
    std::int64_t voided = 0;
    std::int64_t total = 0;     // rounds matching the filter
    std::int64_t per_page = 0;  // the page size the backend used

    bool operator==(const HistoryResponse&) const = default;
};

struct StatsTopGame {
    std::optional<std::string> champion;
    std::optional<std::string> outcome;
    std::optional<std::string> riot_id;
    std::optional<std::string> lane;
    std::optional<std::string> team;
    std::int64_t predictors = 0;
    std::int64_t winners = 0;     // default 0
    std::int64_t created_at = 0;  // Unix ms

    bool operator==(const StatsTopGame&) const = default;
};

// `/v1/stats`; "_prev" is the period of the same length just before the chosen one.
struct StatsResponse {
    std::int64_t predictions = 0;
    std::int64_t predictions_prev = 0;
    std::int64_t games = 0;
    std::int64_t games_prev = 0;
    std::int64_t avg_predictors = 0;
    std::int64_t avg_predictors_prev = 0;
    std::int64_t completed = 0;
    std::int64_t canceled = 0;
    std::int64_t empty = 0;
    std::int64_t pattern_kill = 0;
    std::int64_t pattern_assist = 0;
    std::int64_t pattern_victim = 0;
    std::int64_t pattern_mia = 0;
    std::vector<StatsTopGame> top;
    std::vector<std::int64_t> daily;  // oldest first
    bool is_all = false;

    bool operator==(const StatsResponse&) const = default;
};

platform::json::ReadResult<LeaderboardResponse> read_leaderboard_response(std::string_view body);
platform::json::ReadResult<HistoryResponse> read_history_response(std::string_view body);
platform::json::ReadResult<StatsResponse> read_stats_response(std::string_view body);

// The number of history pages, at least 1: `total` (0 when negative) divided by `per_page`
// (1 when below 1), rounded up.
std::uint64_t history_page_count(std::int64_t total, std::int64_t per_page);
std::uint64_t history_page_count(const HistoryResponse& history);

}  // namespace plinthora::ebs_client
