// One reading of the game's live data turned into what the round engine needs: who the streamer
// is, their champion, lane and side, the whole-second game time, the roster for the backend and
// the game's first champion kill with the streamer's role in it. Pure functions; nothing is kept
// between readings.
#pragma once

#include "hooks/live_match/ingest.hpp"
#include "platform/build_settings/build_settings.hpp"
#include "riot/records.hpp"
#include "shared_types.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::hooks::live_match {

struct LiveSnapshot {
    std::string identity;       // activePlayer's riotId, else its summonerName
    std::string champion_name;  // empty when the streamer's player was not found
    std::string champion_icon_url;
    std::vector<RosterEntry> roster;  // one entry per player, in the reply's order
    std::optional<FirstBlood> first_blood;
    std::uint32_t first_blood_time = 0;  // the first kill's game time, whole seconds; 0 without
    std::uint32_t game_time = 0;         // whole seconds
    Team team = Team::Unknown;
    Lane lane = Lane::Unknown;

    bool operator==(const LiveSnapshot&) const = default;
};

// The names under which the streamer can appear in one reading. Live data since Riot IDs names
// the active player "Name#TAG" while kill events and some player lists carry "Name" alone, so
// the game-name part of each counts too. With the game's streamer mode on, kill events name
// champions instead of players; `champion_name` (the streamer's own champion, unique within a
// ranked game) covers that in first-blood detection only.
struct StreamerNames {
    std::string_view identity;
    std::string_view summoner_name;  // activePlayer's
    std::string_view champion_name;  // empty: not used
};

// The text before the last "#", or the whole text when it holds none.
std::string_view game_name_part(std::string_view name);

// Whether `name` is the streamer's: equal to the identity or the active player's summoner name,
// or to the game-name part of either. Exact, case-sensitive, untrimmed comparisons. An empty
// summoner name or an empty game-name part names nobody (only an empty identity matches the
// empty text).
bool matches_streamer(std::string_view name, std::string_view identity,
                      std::string_view summoner_name);

// The first "ChampionKill" event by EventTime (ties and times that are not numbers keep the
// earlier event); none without one.
const riot::GameEvent* first_champion_kill(const std::vector<riot::GameEvent>& events);

// The game's first champion kill: the earliest "ChampionKill" by EventTime, ties and times that
// are not numbers keeping the earlier event; the streamer's role tested as kill, then assist,
// then victim, else MIA.
std::optional<FirstBlood> detect_first_blood(const std::vector<riot::GameEvent>& events,
                                             const StreamerNames& streamer);

// How the streamer's own player is told apart in one reading's player list. A player carrying
// the identity itself as its riotId or summonerName is the one; only when none does, the wider
// name shapes of matches_streamer count, since two players can share a game name under
// different tags.
struct PlayerMatch {
    std::string_view identity;
    std::string_view summoner_name;  // activePlayer's
    bool identity_listed = false;    // some player carries the identity itself
};
PlayerMatch player_match(const std::vector<riot::PlayerEntry>& players, std::string_view identity,
                         std::string_view summoner_name);
bool is_streamers_player(const riot::PlayerEntry& player, const PlayerMatch& streamer);

RosterEntry roster_entry_from_player(const riot::PlayerEntry& player, const PlayerMatch& streamer);

// The text after the last "_" of a rawChampionName (the whole text when it holds none).
std::string_view champion_key_from_raw(std::string_view raw_champion_name);

// parse_lane of the position with its ASCII letters upper-cased.
Lane lane_from_position(std::string_view position);
// "TOP", "JUNGLE", "MIDDLE", "BOTTOM", "UTILITY" exactly; anything else is Unknown.
Lane parse_lane(std::string_view position);
// Only "CHAOS" is the red side.
bool is_red_team(std::string_view team);

// The game time in whole seconds, truncated and saturated to the unsigned 32-bit range; below 0
// or not a number gives 0.
std::uint32_t whole_game_seconds(double game_time);

// The champion portrait comes from the champion-image service of `settings`.
LiveSnapshot build_live_snapshot(const riot::AllGameData& data,
                                 const platform::BuildSettings& settings);

}  // namespace plinthora::hooks::live_match
