// The League client's replies that the program reads: the game flow session, the champion
// select session and the signed-in summoner. Every field is optional; other keys are skipped.
#pragma once

#include "platform/json/result.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::lcu {

struct Queue {
    std::int64_t id = 0;
    std::int64_t map_id = 0;  // mapId

    bool operator==(const Queue&) const = default;
};

// The game flow's `gameData`; not the live game's GameData.
struct GameflowGameData {
    Queue queue;

    bool operator==(const GameflowGameData&) const = default;
};

// `/lol-gameflow/v1/session`
struct GameflowSession {
    GameflowGameData game_data;  // gameData

    bool operator==(const GameflowSession&) const = default;
};

struct Cell {
    std::int64_t cell_id = 0;       // cellId
    std::int64_t champion_id = 0;   // championId
    std::string assigned_position;  // assignedPosition, as the client spells it

    bool operator==(const Cell&) const = default;
};

// `/lol-champ-select/v1/session`
struct ChampSelectSession {
    std::int64_t local_player_cell_id = 0;  // localPlayerCellId
    std::vector<Cell> my_team;              // myTeam

    bool operator==(const ChampSelectSession&) const = default;
};

// `/lol-summoner/v1/current-summoner`
struct Summoner {
    std::string game_name;  // gameName
    std::string tag_line;   // tagLine

    bool operator==(const Summoner&) const = default;
};

platform::json::ReadResult<GameflowSession> read_gameflow_session(std::string_view body);
platform::json::ReadResult<ChampSelectSession> read_champ_select_session(std::string_view body);
platform::json::ReadResult<Summoner> read_summoner(std::string_view body);

}  // namespace plinthora::lcu
