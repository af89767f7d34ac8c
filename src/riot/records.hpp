// The Live Client Data reply of the running game (`/allgamedata`), reduced to what the program
// uses. Every field is optional; every other key of the reply is skipped.
#pragma once

#include "platform/json/result.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::riot {

// The player on this PC: the streamer.
struct ActivePlayer {
    std::string riot_id;        // riotId
    std::string summoner_name;  // summonerName

    bool operator==(const ActivePlayer&) const = default;
};

struct Scores {
    std::uint16_t kills = 0;
    std::uint16_t deaths = 0;
    std::uint16_t assists = 0;

    bool operator==(const Scores&) const = default;
};

struct PlayerEntry {
    std::string riot_id;            // riotId
    std::string summoner_name;      // summonerName
    std::string champion_name;      // championName: the display name
    std::string raw_champion_name;  // rawChampionName: the internal name
    std::string position;           // "TOP", "JUNGLE", "MIDDLE", "BOTTOM", "UTILITY" or other
    std::string team;               // "CHAOS" is the red side
    std::uint8_t level = 0;
    Scores scores;

    bool operator==(const PlayerEntry&) const = default;
};

struct GameEvent {
    std::string event_name;              // EventName, e.g. "ChampionKill"
    double event_time = 0.0;             // EventTime, on the clock of game_time
    std::string killer_name;             // KillerName
    std::string victim_name;             // VictimName
    std::vector<std::string> assisters;  // Assisters

    bool operator==(const GameEvent&) const = default;
};

// The value of `events`, whose one key is `Events`.
struct Events {
    std::vector<GameEvent> events;

    bool operator==(const Events&) const = default;
};

struct GameData {
    double game_time = 0.0;  // gameTime, seconds

    bool operator==(const GameData&) const = default;
};

struct AllGameData {
    ActivePlayer active_player;            // activePlayer
    std::vector<PlayerEntry> all_players;  // allPlayers
    Events events;
    GameData game_data;  // gameData

    bool operator==(const AllGameData&) const = default;
};

platform::json::ReadResult<AllGameData> read_all_game_data(std::string_view body);

}  // namespace plinthora::riot
