// The League client's gameflow phase, as the program tells its steps apart.
#pragma once

#include <cstdint>
#include <string_view>

namespace plinthora::lcu {

enum class GameflowPhase : std::uint8_t {
    None = 0,
    Lobby = 1,
    Matchmaking = 2,
    ReadyCheck = 3,
    ChampSelect = 4,
    GameStart = 5,
    InProgress = 6,
    Other = 7,
};

// Reads the body of the gameflow-phase reply: white space, then double quotes, are removed from
// both ends and the rest is compared exactly; anything unknown is `Other`.
GameflowPhase parse_gameflow_phase(std::string_view body);

}  // namespace plinthora::lcu
