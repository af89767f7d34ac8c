// The live-match round engine: one long-running task that watches the game and the League client
// and turns each ranked Solo/Duo game into one First Blood prediction round. It opens the round,
// sends the roster, locks predictions at 0:30, resolves the round at the first champion kill and
// closes it when the game or the client goes away; each step is a signed round event and, where
// chat.json allows it, a chat line. It is the only writer of the LiveMatchValues.
#pragma once

#include "context/live_match.hpp"
#include "ebs_client/records.hpp"
#include "hooks/live_match/snapshot.hpp"
#include "lcu/lockfile.hpp"
#include "platform/build_settings/build_settings.hpp"
#include "reactive/clock.hpp"
#include "reactive/signal.hpp"
#include "reactive/task.hpp"
#include "riot/riot.hpp"
#include "shared_types.hpp"
#include "storage/storage.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::hooks::live_match {

using context::live_match::LiveMatchReading;

// The values the Live Match page is filled from, in the root component's creation order (member
// order is construction order), each with its initial value.
struct LiveMatchValues {
    reactive::Signal<MatchStage> stage{MatchStage::OpenLeague};
    reactive::Signal<std::string> champion_name{std::string()};
    reactive::Signal<std::string> champion_initials{std::string("?")};
    reactive::Signal<std::string> champion_icon_url{std::string()};
    reactive::Signal<Lane> lane{Lane::Unknown};
    reactive::Signal<Team> team{Team::Unknown};
    reactive::Signal<LobbyStep> lobby_step{LobbyStep::None};
    reactive::Signal<std::string> game_clock{std::string("—")};
    reactive::Signal<std::string> countdown{std::string("0:30")};
    reactive::Signal<std::optional<Outcome>> outcome{std::nullopt};
    reactive::Signal<std::string> identity{std::string()};
    // The game time of the first champion kill, as the game clock is written; "—" without one.
    reactive::Signal<std::string> first_blood_clock{std::string("—")};
    // The backend's reply to the round's first blood; none until it has answered, and none when
    // it was not sent or refused.
    reactive::Signal<std::optional<ebs_client::ResolveSummary>> resolve_summary{std::nullopt};
};

// Every value, read with get(): inside a render the reader subscribes to each.
LiveMatchReading read_live_match(const LiveMatchValues& values);

// Where the game's two local services are found.
struct GameClients {
    // The League client's lockfile places, in search order.
    std::vector<std::filesystem::path> lockfile_candidates = lcu::default_lockfile_candidates();
    // The Live Client Data service, without the "/allgamedata" path.
    std::string live_client_base = std::string(riot::live_client_base);
};

// Everything the task talks to, so tests can point it at stand-ins.
struct LiveMatchDeps {
    reactive::Clock* clock = nullptr;  // now_ms and the pause; outlives the task
    storage::Storage storage;          // chat.json, stream_delay.txt, the signing secret
    GameClients game{};
    platform::BuildSettings settings{};  // champion portraits, the Twitch API origin
    // The backend is the backend client's (its base URL from PL_WORKER_URL at each call).
};

// Runs until the window closes (the runtime destroys it then): one pass, a 2-second pause after
// it, and again. The only writer of `values`; `session` is read by each send and post.
reactive::Task<void> live_match_task(LiveMatchValues values,
                                     reactive::Signal<std::optional<Session>> session,
                                     LiveMatchDeps deps);

inline constexpr std::int64_t pass_pause_ms = 2000;
inline constexpr std::uint32_t lock_game_seconds = 30;

// What a live reading shows at once: the streamer's name, champion, lane, side and the clock.
void show_reading(const LiveMatchValues& values, const LiveSnapshot& snapshot);
// What it shows of the round: countdown, outcome, the first kill's time and stage (NotRanked
// outside a ranked game).
void show_round(const LiveMatchValues& values, const LiveSnapshot& snapshot, bool ranked);

// "g" and the lowercase hexadecimal digits, without leading zeros, of the Unix time in
// nanoseconds `unix_ns` (the clock's now_ns()); "g0" for 0 or a time before 1970.
std::string new_game_id(std::int64_t unix_ns);

// The stored stream delay in milliseconds: minutes times 60,000, or 0 when none is stored.
std::int64_t stream_delay_ms(std::optional<std::uint32_t> stored_minutes);

// The chat line that tells who got first blood and how chat called it. The shares are capped at
// 100 and 0 when a reply counts more winners than predictors.
std::string first_blood_line(const std::optional<Session>& session, Outcome outcome,
                             const std::optional<ebs_client::ResolveSummary>& summary);

inline constexpr std::string_view open_line =
    "🔮 Plinthora — Predict the streamer's First Blood role! KILL / ASSIST / VICTIM / MIA. Open "
    "the overlay and lock in your call before 0:30.";
inline constexpr std::string_view locked_line =
    "🔒 Plinthora — Predictions closed. Watching for First Blood…";

}  // namespace plinthora::hooks::live_match
