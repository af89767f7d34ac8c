// Reading a Live Client Data reply of real size (ten players with items, runes and spells, the
// active player's abilities and stats, about a hundred events): the record reader against a
// plain DOM parse of the same bytes.
#include "live_game_reply.hpp"
#include "riot/records.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace {

const std::string& reply() {
    static const std::string text = plinthora::bench::all_game_data_reply();
    return text;
}

void read_all_game_data(benchmark::State& state) {
    const std::string& body = reply();
    for (auto _ : state) {
        auto result = plinthora::riot::read_all_game_data(body);
        if (!result) state.SkipWithError("reply did not read");
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    state.counters["reply_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(read_all_game_data)->Unit(benchmark::kMicrosecond);

void nlohmann_dom_parse(benchmark::State& state) {
    const std::string& body = reply();
    for (auto _ : state) {
        auto dom = nlohmann::json::parse(body);
        benchmark::DoNotOptimize(dom);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(nlohmann_dom_parse)->Unit(benchmark::kMicrosecond);

}  // namespace
