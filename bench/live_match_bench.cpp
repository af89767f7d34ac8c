// The CPU cost of one live pass of the round engine, without the network: reading a Live Client
// reply of real size (ten players with items, runes and spells, a late game's event log), the
// snapshot with first-blood detection, and the writes of the shown values.
#include "hooks/live_match/live_match.hpp"
#include "hooks/live_match/snapshot.hpp"
#include "live_game_reply.hpp"
#include "riot/records.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace plinthora;

void one_live_pass(benchmark::State& state) {
    const std::string body = bench::all_game_data_reply();
    const hooks::live_match::LiveMatchValues values;
    platform::BuildSettings settings;
    settings.champion_image_base = "https://cdn.example";
    for (auto _ : state) {
        auto data = riot::read_all_game_data(body);
        if (!data.ok()) {
            state.SkipWithError("the reply did not read");
            return;
        }
        const auto snapshot = hooks::live_match::build_live_snapshot(data.value(), settings);
        hooks::live_match::show_reading(values, snapshot);
        hooks::live_match::show_round(values, snapshot, true);
        benchmark::DoNotOptimize(snapshot);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(body.size()));
    state.counters["reply_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(one_live_pass)->Unit(benchmark::kMicrosecond);

}  // namespace
