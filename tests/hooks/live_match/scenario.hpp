// Whole-game scenarios for the round engine: a ranked game's players and kills as the live data
// gives them, and a fixture that runs the real task on virtual time against the loopback fakes
// (League client, live game, backend, Twitch chat) one pass at a time.
#pragma once

#include "fakes/fake_backend.hpp"
#include "fakes/fake_league_client.hpp"
#include "fakes/fake_live_client.hpp"
#include "fakes/fake_twitch_helix.hpp"
#include "format/names.hpp"
#include "format/times.hpp"
#include "hooks/live_match/ingest.hpp"
#include "hooks/live_match/live_match.hpp"
#include "reactive/clock.hpp"
#include "reactive/runtime.hpp"
#include "reactive/signal.hpp"
#include "shared_types.hpp"
#include "support/main_loop.hpp"
#include "support/memory_credential_store.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace plinthora::hooks::live_match::scenario {

// ---- the game ----

inline fakes::LivePlayer player(std::string riot_id, std::string champion, std::string raw,
                                std::string position, std::string team) {
    fakes::LivePlayer p;
    // Copied before the move on the next line; swapping the two would leave riot_id empty.
    p.riot_id = riot_id;
    p.summoner_name = std::move(riot_id);
    p.champion_name = std::move(champion);
    // The key is read from the last underscore segment, so "LeeSin" keeps its unspaced form while
    // champion_name is "Lee Sin".
    p.raw_champion_name = "game_character_displayname_" + std::move(raw);
    p.position = std::move(position);
    p.team = std::move(team);
    return p;
}

// The streamer is "All Mute#EUW" on Rumble, top lane, red side; one teammate's game name ends
// in a blank, as real names can.
inline std::vector<fakes::LivePlayer> ranked_players() {
    // Blue (ORDER) players come first, then red (CHAOS); roster_of keeps this order.
    return {
        player("Kite Runner#EUW", "Garen", "Garen", "TOP", "ORDER"),
        player("Moss Walker#EUW", "Lee Sin", "LeeSin", "JUNGLE", "ORDER"),
        player("Paper Tiger#1234", "Ahri", "Ahri", "MIDDLE", "ORDER"),
        player("Low Tide#EUW", "Jinx", "Jinx", "BOTTOM", "ORDER"),
        player("Quiet Shield#EUW", "Thresh", "Thresh", "UTILITY", "ORDER"),
        player("All Mute#EUW", "Rumble", "Rumble", "TOP", "CHAOS"),
        player("Dusk #EUW", "Vi", "Vi", "JUNGLE", "CHAOS"),
        player("Nine Lives#EUW", "Katarina", "Katarina", "MIDDLE", "CHAOS"),
        player("Far Sight#EUW", "Caitlyn", "Caitlyn", "BOTTOM", "CHAOS"),
        player("Soft Step#EUW", "Lux", "Lux", "UTILITY", "CHAOS"),
    };
}

// Used both as the active player of ranked_game and as the is_streamer test in roster_of.
inline constexpr const char* streamer_riot_id = "All Mute#EUW";

inline fakes::LiveEvent game_start() {
    return {"GameStart", 0.05, "", "", {}};
}
inline fakes::LiveEvent minions() {
    return {"MinionsSpawning", 65.0, "", "", {}};
}
// Kill events carry game names without their tag.
inline fakes::LiveEvent champion_kill(double time, std::string killer, std::string victim,
                                      std::vector<std::string> assisters = {}) {
    return {"ChampionKill", time, std::move(killer), std::move(victim), std::move(assisters)};
}
// The streamer takes first blood on the enemy top laner, helped by the jungler.
inline fakes::LiveEvent streamer_first_blood(double time = 93.2) {
    // Names are bare game names; "Dusk " keeps the trailing blank of "Dusk #EUW", so matching must
    // not trim.
    return champion_kill(time, "All Mute", "Kite Runner", {"Dusk "});
}
inline FirstBlood streamer_first_blood_detail() {
    // Mirrors streamer_first_blood: the outcome is Kill because the killer is the streamer's game
    // name.
    return {Outcome::Kill, "All Mute", "Kite Runner", {"Dusk "}};
}

inline fakes::LiveGame ranked_game(double game_time, std::vector<fakes::LiveEvent> events = {}) {
    fakes::LiveGame game;
    game.active_riot_id = streamer_riot_id;
    game.active_summoner_name = streamer_riot_id;
    game.players = ranked_players();
    // GameStart is always the first event; the given events follow in the order passed.
    game.events = {game_start()};
    for (auto& event : events) game.events.push_back(std::move(event));
    game.game_time = game_time;
    return game;
}

// The roster the backend should get for ranked_players(), levels and scores as given.
inline std::vector<RosterEntry> roster_of(const std::vector<fakes::LivePlayer>& players) {
    std::vector<RosterEntry> roster;
    for (const auto& p : players) {
        // Only the exact upper-case positions map to a lane; anything else is Unknown.
        const Lane lane = p.position == "TOP"       ? Lane::Top
                          : p.position == "JUNGLE"  ? Lane::Jungle
                          : p.position == "MIDDLE"  ? Lane::Mid
                          : p.position == "BOTTOM"  ? Lane::Bot
                          : p.position == "UTILITY" ? Lane::Support
                                                    : Lane::Unknown;
        // Any team other than CHAOS counts as Blue; levels and scores are cast to the widths
        // RosterEntry uses.
        roster.push_back(RosterEntry{
            .riot_id = p.riot_id,
            .champion = p.champion_name,
            .team = p.team == "CHAOS" ? Team::Red : Team::Blue,
            .lane = lane,
            .level = static_cast<std::uint8_t>(p.level),
            .kills = static_cast<std::uint16_t>(p.kills),
            .deaths = static_cast<std::uint16_t>(p.deaths),
            .assists = static_cast<std::uint16_t>(p.assists),
            .is_streamer = p.riot_id == streamer_riot_id,
        });
    }
    return roster;
}

// ---- what the page shows ----

using Shown = LiveMatchReading;

// Lets gtest print a whole reading when an EXPECT_EQ on Shown fails; enums print as integers, and
// outcome and summary print "none" when absent.
inline std::ostream& operator<<(std::ostream& out, const Shown& s) {
    out << "{stage " << int(s.stage) << ", name '" << s.champion_name << "', initials '"
        << s.champion_initials << "', icon '" << s.champion_icon_url << "', lane " << int(s.lane)
        << ", team " << int(s.team) << ", lobby " << int(s.lobby_step) << ", clock '"
        << s.game_clock << "', countdown '" << s.countdown << "', outcome "
        << (s.outcome ? std::to_string(int(*s.outcome)) : std::string("none")) << ", identity '"
        << s.identity << "', first blood '" << s.first_blood_clock << "', summary "
        << (s.resolve_summary ? std::to_string(s.resolve_summary->predictors) + "/" +
                                    std::to_string(s.resolve_summary->winners)
                              : std::string("none"))
        << "}";
    return out;
}

inline Shown shown(const LiveMatchValues& v) {
    return read_live_match(v);
}

// ---- the chat lines ----

inline std::string result_line(
    Outcome outcome, std::string_view who = "Streamer Kaya",
    std::string_view shares = " 42% of chat called it right, 58% wrong.") {
    // Indexed by the Outcome's integer value, so the verbs must stay in the order Kill, Assist,
    // Victim, Mia that first_blood_line uses.
    static constexpr std::string_view verbs[] = {"got", "assisted", "was", "missed"};
    return "⚔️ Plinthora — " + std::string(who) + " " +
           std::string(verbs[static_cast<int>(outcome)]) + " FIRST BLOOD 🩸!" +
           std::string(shares);
}

// ---- the fixture ----

inline constexpr std::int64_t start_ms = 1'765'000'000'000;

// Owns the virtual clock, the loopback fakes, a temporary app-data folder and the session and
// values the task reads and writes; a test sets up files and fakes, calls start(), then steps the
// task with next_pass() and inspects events(), chat() and shown_now().
class LiveMatchScenario : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("PL_WORKER_URL", backend_.base_url().c_str(), 1);
        Session session;
        // The fake backend's pairing channel stands in as the signed-in Twitch user id.
        session.twitch_user_id = backend_.pairing_channel();
        session.session_token = "session-token";
        session.access_token = "access-token";
        session.profile.display = "Kaya";
        session_.set(session);
        league_.set_summoner(fakes::summoner_json("All Mute", "EUW"));
        league_.set_gameflow_session(fakes::gameflow_session_json(420, 11));
        // The League client starts out reporting the Lobby phase.
        league_.set_phase("Lobby");
    }
    void TearDown() override { ::unsetenv("PL_WORKER_URL"); }

    LiveMatchDeps deps() {
        // Storage lives in the temporary folder with the in-memory credential store, and the game
        // clients point at the fake League lockfiles and the fake live-data URL; each call builds
        // a fresh set.
        LiveMatchDeps deps{
            .clock = &clock_,
            .storage = storage::Storage(storage::Location{app_data_.path()}, credentials_),
            .game = GameClients{league_.lockfile_candidates(), live_.base_url()},
        };
        deps.settings.champion_image_base = "https://img.test";
        deps.settings.twitch_api_origin = helix_.origin();
        return deps;
    }

    // Starts the task; its first pass runs at once.
    void start() {
        // Spawns the task, then blocks until its first pass has ended.
        reactive::spawn(live_match_task(values_, session_, deps()));
        wait_for_pause();
    }
    // Lets the pause (or longer) go by and runs the next pass to its end.
    void next_pass(std::int64_t after_ms = pass_pause_ms) {
        // Advancing virtual time fires the pause timer; the wait then blocks until the pass has
        // run and set its next pause.
        clock_.advance(after_ms);
        wait_for_pause();
    }
    void wait_for_pause() {
        // A pass counts as ended once exactly one timer is pending, taken to be the task's pause.
        // The wait polls in real time for up to 20 seconds; a failed ASSERT returns only from this
        // helper, so the calling test keeps running.
        ASSERT_TRUE(testing::wait_for([&] { return clock_.pending_timers() == 1; },
                                      std::chrono::seconds(20)))
            << "the pass did not end";
    }

    // The chat.json and stream_delay.txt the task reads.
    void write_file(const char* name, const std::string& text) {
        // The folder is created on demand, so the first write also works.
        const auto folder = app_data_.path() / "Plinthora";
        std::filesystem::create_directories(folder);
        // The temporary stream is flushed and closed at the end of the statement, so the file is
        // complete before the next pass can read it.
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    void set_delay_minutes(int minutes) { write_file("stream_delay.txt", std::to_string(minutes)); }
    void set_chat(bool master, bool open, bool locked, bool result) {
        // ordered_json keeps the keys in the order given, so the written file lists master, open,
        // locked, result.
        nlohmann::ordered_json prefs = {
            {"master", master}, {"open", open}, {"locked", locked}, {"result", result}};
        write_file("chat.json", prefs.dump(2));
    }

    // The bodies of every round event so far, in the order received; each must be signed right.
    std::vector<std::string> events() const {
        std::vector<std::string> bodies;
        // Every ingest call the fake backend saw is checked for a valid signature; an invalid one
        // fails the test with the fake's reason, but its body is still returned.
        for (const auto& check : backend_.ingest_checks()) {
            EXPECT_TRUE(check.valid) << check.problem;
            bodies.push_back(check.body);
        }
        return bodies;
    }
    std::vector<std::string> chat() const {
        std::vector<std::string> lines;
        for (const auto& request : helix_.requests()) {
            // Each Helix request body is parsed as JSON and its "message" field taken; at() throws
            // if a request has no message.
            lines.push_back(nlohmann::json::parse(request.body).at("message").get<std::string>());
        }
        return lines;
    }

    Shown shown_now() const { return shown(values_); }

    // Virtual time starts at start_ms, so a round's id follows from game_id_at with the virtual
    // millisecond it opened at.
    reactive::VirtualClock clock_{start_ms};
    reactive::Runtime runtime_;
    fakes::FakeLeagueClient league_;
    fakes::FakeLiveClient live_;
    fakes::FakeBackend backend_;
    fakes::FakeTwitchHelix helix_;
    testing::TempFolder app_data_;
    // Held by shared_ptr so each Storage built by deps() shares the same credential store.
    std::shared_ptr<testing::MemoryCredentialStore> credentials_ =
        std::make_shared<testing::MemoryCredentialStore>();
    // Starts signed out; SetUp sets the signed-in session before any test can start the task.
    reactive::Signal<std::optional<Session>> session_{std::nullopt};
    LiveMatchValues values_;
};

// The id of a round opened at that whole millisecond of the virtual clock.
inline std::string game_id_at(std::int64_t unix_ms) {
    // Whole milliseconds become nanoseconds, so 1 ms gives new_game_id(1,000,000) = "gf4240".
    return new_game_id(unix_ms * 1'000'000);
}

// Event bodies as the backend must receive them.
inline std::string match_start(std::string game_id, std::vector<RosterEntry> roster = {}) {
    return serialize_ingest_event(IngestMatchStart{std::move(game_id), std::move(roster)});
}
inline std::string roster_update(std::vector<RosterEntry> roster) {
    return serialize_ingest_event(IngestRosterUpdate{std::move(roster)});
}
inline std::string lock() {
    // A lock carries no fields, so its body is given literally rather than serialized.
    return R"({"kind":"lock"})";
}
inline std::string first_blood(FirstBlood detail) {
    return serialize_ingest_event(IngestFirstBlood{std::move(detail)});
}
inline std::string game_end(std::string game_id) {
    return serialize_ingest_event(IngestGameEnd{std::move(game_id)});
}

}  // namespace plinthora::hooks::live_match::scenario
