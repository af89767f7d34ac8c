/*
 * Builds the Stats page's display values from a stats reply, or zeros when there is none. Figures
 * are formatted from the reply's counts, and trends use the range word of the chosen period.
 * Outcome and pattern shares divide each count by a total summed in 128 bits and clamped to the
 * 64-bit range, so three or four 64-bit counts cannot overflow the sum. The chart keeps at most
 * chart_bars of the newest daily counts, right-aligned, and scales their heights to the busiest
 * drawn day. The engagement figure, note and rows are placeholders whether or not a reply exists.
 */
#include "hooks/stats/stats_view.hpp"

#include "ebs_client/ebs_client.hpp"
#include "format/numbers.hpp"
#include "texts/stats_figures.hpp"
#include "view_rows/view_rows.hpp"

#include <algorithm>
#include <limits>
#include <string_view>

namespace plinthora::hooks::stats {

namespace {

// A compiler-extension 128-bit integer, used for sums of counts and for the chart's products.
__extension__ using Wide = __int128;

constexpr std::size_t viewer_data_pending = 33;
constexpr std::int64_t bar_span = 118;
constexpr std::int64_t bar_floor = 12;

using desktop_app::dashboard::stats::OutcomeCell;
using desktop_app::dashboard::stats::PatternRow;
using ebs_client::stats_range_key;
using texts::engagement_placeholder_rows;
using texts::games_count_text;
using texts::zero_text;

// Keeps only the newest chart_bars entries; a shorter list is drawn whole.
std::span<const std::int64_t> drawn_days(std::span<const std::int64_t> daily) {
    return daily.size() > chart_bars ? daily.last(chart_bars) : daily;
}

// The count is shown with thousands separators; the share uses one decimal place.
OutcomeCell outcome_cell(std::int64_t count, Wide total) {
    // The share's total cannot overflow: three 64-bit counts summed wide, then clamped.
    const std::int64_t bounded = static_cast<std::int64_t>(
        std::clamp<Wide>(total, 0, std::numeric_limits<std::int64_t>::max()));
    return {format::thousands(count), format::percent_text_1dp(count, bounded)};
}

PatternRow pattern_row(std::string_view label, std::int64_t count, Wide total,
                       const texts::StatsTexts& texts) {
    // Same clamping as outcome_cell: a negative sum becomes 0 and anything above the 64-bit
    // maximum is capped.
    const std::int64_t bounded = static_cast<std::int64_t>(
        std::clamp<Wide>(total, 0, std::numeric_limits<std::int64_t>::max()));
    return {std::string(label), format::percent_text(count, bounded),
            games_count_text(count, texts)};
}

}  // namespace

std::array<std::uint32_t, chart_bars> chart_heights(std::span<const std::int64_t> daily) {
    std::array<std::uint32_t, chart_bars> heights{};
    const std::span<const std::int64_t> drawn = drawn_days(daily);
    if (drawn.empty()) return heights;
    const std::int64_t max = *std::max_element(drawn.begin(), drawn.end());
    if (max < 1) return heights;
    // Right-aligns the drawn days so the last entry lands in the last slot; shorter lists leave
    // the leading slots at 0.
    const std::size_t first_slot = chart_bars - drawn.size();
    for (std::size_t j = 0; j < drawn.size(); ++j) {
        const std::int64_t v = drawn[j];
        // Days of zero or below keep height 0, as does the whole chart when max is below 1.
        if (v < 1) continue;
        // Multiplying in 128 bits keeps v * 118 from overflowing for huge counts; e.g. days [0, 5,
        // 10] give 0, 5 * 118 / 10 + 12 = 71, and 130.
        heights[first_slot + j] =
            static_cast<std::uint32_t>(static_cast<Wide>(v) * bar_span / max + bar_floor);
    }
    return heights;
}

std::vector<std::string> chart_labels(std::span<const std::int64_t> daily) {
    return view_rows::compact_counts(drawn_days(daily));
}

StatsView stats_view(const ebs_client::StatsResponse* reply, std::uint64_t range,
                     const texts::StatsTexts& texts, std::int64_t now_ms,
                     const platform::BuildSettings& settings) {
    StatsView view;
    const std::string zero(zero_text());
    view.engagement_value = zero;
    // The note text is taken from the page's text table at the viewer_data_pending index.
    view.engagement_note = std::string(texts[viewer_data_pending]);
    view.engagement_rows = engagement_placeholder_rows(texts);
    constexpr std::array<std::string_view, 4> pattern_labels{"KILL", "ASSIST", "VICTIM", "MIA"};
    if (reply == nullptr) {
        view.predictions_value = view.games_value = view.avg_value = zero;
        // With no reply, each cell shows "0" with an empty share, and each pattern row has its
        // label, "0" and an empty game count.
        view.outcome_completed = view.outcome_canceled = view.outcome_empty = {zero, ""};
        for (std::size_t i = 0; i < pattern_labels.size(); ++i) {
            view.pattern_rows[i] = {std::string(pattern_labels[i]), zero, ""};
        }
        view.today = zero;
        return view;
    }
    const ebs_client::StatsResponse& r = *reply;
    const std::string_view key = stats_range_key(range);
    view.predictions_value = format::compact_count(r.predictions);
    view.predictions_trend = format::trend_text(r.predictions, r.predictions_prev, key, r.is_all);
    view.games_value = format::thousands(r.games);
    view.games_trend = format::trend_text(r.games, r.games_prev, key, r.is_all);
    view.avg_value = format::compact_count(r.avg_predictors);
    view.avg_trend = format::trend_text(r.avg_predictors, r.avg_predictors_prev, key, r.is_all);

    const Wide outcomes = Wide{r.completed} + r.canceled + r.empty;
    view.outcome_completed = outcome_cell(r.completed, outcomes);
    view.outcome_canceled = outcome_cell(r.canceled, outcomes);
    view.outcome_empty = outcome_cell(r.empty, outcomes);

    const Wide pattern = Wide{r.pattern_kill} + r.pattern_assist + r.pattern_victim + r.pattern_mia;
    view.pattern_rows = {
        pattern_row(pattern_labels[0], r.pattern_kill, pattern, texts),
        pattern_row(pattern_labels[1], r.pattern_assist, pattern, texts),
        pattern_row(pattern_labels[2], r.pattern_victim, pattern, texts),
        pattern_row(pattern_labels[3], r.pattern_mia, pattern, texts),
    };
    view.top_games = view_rows::top_game_rows(r.top, now_ms, texts, settings);
    // An empty daily list shows 0 for today rather than reading a missing last entry.
    view.today = format::compact_count(r.daily.empty() ? 0 : r.daily.back());
    view.bars = chart_heights(r.daily);
    view.day_labels = chart_labels(r.daily);
    return view;
}

}  // namespace plinthora::hooks::stats
