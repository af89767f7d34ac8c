// A live game reading, whatever the game or a stand-in on its port sends, through the snapshot
// and into every round event: never a crash, a roster entry per player, and bodies that are
// valid JSON.
#include "hooks/live_match/ingest.hpp"
#include "hooks/live_match/snapshot.hpp"
#include "riot/records.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void expect_json(const std::string& body) {
    if (!nlohmann::json::accept(body)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plinthora;
    using namespace plinthora::hooks::live_match;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto reading = riot::read_all_game_data(body);
    if (!reading) return 0;
    platform::BuildSettings settings;
    settings.champion_image_base = "https://img.test";
    const LiveSnapshot snapshot = build_live_snapshot(reading.value(), settings);
    if (snapshot.roster.size() != reading.value().all_players.size()) std::abort();
    // No own player found: nothing of the streamer's is shown.
    if (snapshot.team == Team::Unknown &&
        (!snapshot.champion_name.empty() || !snapshot.champion_icon_url.empty() ||
         snapshot.lane != Lane::Unknown)) {
        std::abort();
    }
    expect_json(serialize_ingest_event(IngestMatchStart{"g1", snapshot.roster}));
    expect_json(serialize_ingest_event(IngestRosterUpdate{snapshot.roster}));
    if (snapshot.first_blood) {
        expect_json(serialize_ingest_event(IngestFirstBlood{*snapshot.first_blood}));
    }
    return 0;
}
