// The Stats page's ready-made values and the properties of its components. The root component
// builds the view from the stats reply; the components only place its texts.
#pragma once

#include "reactive/handler.hpp"
#include "texts/stats_figures.hpp"
#include "texts/texts.hpp"
#include "view_rows/view_rows.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plinthora::desktop_app::dashboard::stats {

inline constexpr std::size_t chart_bars = 30;

struct OutcomeCell {
    std::string count;
    std::string share;

    bool operator==(const OutcomeCell&) const = default;
};

struct PatternRow {
    std::string label;
    std::string share;
    std::string count;

    bool operator==(const PatternRow&) const = default;
};

using EngagementRow = texts::EngagementRow;

struct StatsView {
    std::string predictions_value;
    std::string predictions_trend;
    std::string games_value;
    std::string games_trend;
    std::string avg_value;
    std::string avg_trend;
    std::string engagement_value;
    std::string engagement_note;
    OutcomeCell outcome_completed;
    OutcomeCell outcome_canceled;
    OutcomeCell outcome_empty;
    std::array<PatternRow, 4> pattern_rows{};  // KILL, ASSIST, VICTIM, MIA
    std::vector<view_rows::TopGameRow> top_games;
    std::array<EngagementRow, 3> engagement_rows{};
    std::string today;
    // Bar heights, oldest slot first; the last slot is today.
    std::array<std::uint32_t, chart_bars> bars{};
    // One text per drawn bar, in the bars' order (the drawn bars are the last slots).
    std::vector<std::string> day_labels;

    bool operator==(const StatsView&) const = default;
};

struct StatsProps {
    bool loading = false;
    texts::TextsRef<texts::StatsTexts> texts;
    std::uint64_t range = 2;  // 0 7D, 1 30D, 2 90D, 3 All Time
    StatsView view;
    std::string channel_name;
    reactive::Handler<std::uint64_t> on_range;

    bool operator==(const StatsProps&) const = default;
};

// Outcomes, Pattern, MostPredicted and Engagement.
struct StatsSectionProps {
    StatsView view;
    texts::TextsRef<texts::StatsTexts> texts;

    bool operator==(const StatsSectionProps&) const = default;
};

struct OverviewProps {
    StatsView view;
    std::string channel_name;
    texts::TextsRef<texts::StatsTexts> texts;

    bool operator==(const OverviewProps&) const = default;
};

struct PredictionsOverTimeProps {
    StatsView view;
    std::uint64_t range = 2;
    texts::TextsRef<texts::StatsTexts> texts;

    bool operator==(const PredictionsOverTimeProps&) const = default;
};

}  // namespace plinthora::desktop_app::dashboard::stats
