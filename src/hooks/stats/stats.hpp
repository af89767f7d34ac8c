// The Stats page's state: the chosen period, the stats load and the period action.
#pragma once

#include "context/login.hpp"
#include "ebs_client/page_records.hpp"
#include "reactive/load.hpp"
#include "reactive/signal.hpp"

#include <cstdint>
#include <optional>

namespace plinthora::hooks::stats {

using StatsLoad = reactive::Load<std::optional<ebs_client::StatsResponse>>;

// 0 7D, 1 30D, 2 90D, 3 All Time.
inline reactive::Signal<std::uint64_t> make_stats_range() {
    return reactive::Signal<std::uint64_t>(2);
}

// Fetches the stats of the range for the session's token; restarts when either is written.
StatsLoad make_stats_load(reactive::Signal<std::uint64_t> range,
                          context::login::SessionValue session);

// A range pill was clicked: selects that period, which fetches its stats again.
void on_stats_range(const reactive::Signal<std::uint64_t>& range, std::uint64_t index);

}  // namespace plinthora::hooks::stats
