// The Stats page's values, built from the stats reply on every render: every figure, the
// outcome and pattern shares, the most-predicted rows and the chart.
#pragma once

#include "desktop_app/dashboard/stats/props.hpp"
#include "ebs_client/page_records.hpp"
#include "platform/build_settings/build_settings.hpp"
#include "texts/texts.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plinthora::hooks::stats {

using desktop_app::dashboard::stats::chart_bars;
using desktop_app::dashboard::stats::StatsView;

// The chart draws the newest entries of `daily` (oldest first), at most one per slot, in the
// last slots, so the last slot, marked today, is the last entry. A drawn day of v >= 1 gets
// v * 118 / max + 12, where max is the busiest drawn day (which gets 130); every other slot 0.
std::array<std::uint32_t, chart_bars> chart_heights(std::span<const std::int64_t> daily);
// The hover texts of the drawn days, in the bars' order.
std::vector<std::string> chart_labels(std::span<const std::int64_t> daily);

// The view of a reply (`reply` may be null: no reply, every figure "0"). `range` picks the
// trend label; `now_ms` is the render's one current time.
StatsView stats_view(const ebs_client::StatsResponse* reply, std::uint64_t range,
                     const texts::StatsTexts& texts, std::int64_t now_ms,
                     const platform::BuildSettings& settings);

}  // namespace plinthora::hooks::stats
