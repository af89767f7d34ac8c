/*
 * Maps the plain-text body of the gameflow-phase reply to a GameflowPhase by exact comparison with
 * seven names, and gives Other for anything else.
 */
#include "lcu/phase.hpp"

#include "platform/unicode/unicode.hpp"

#include <array>
#include <utility>

namespace plinthora::lcu {

GameflowPhase parse_gameflow_phase(std::string_view body) {
    // Every leading and trailing quote is removed, not just one pair, so "\"Lobby\"" and "Lobby"
    // both match; case must match exactly.
    std::string_view name = platform::unicode::trim_white_space(body);
    while (!name.empty() && name.front() == '"') name.remove_prefix(1);
    while (!name.empty() && name.back() == '"') name.remove_suffix(1);
    static constexpr std::array<std::pair<std::string_view, GameflowPhase>, 7> names = {{
        {"None", GameflowPhase::None},
        {"Lobby", GameflowPhase::Lobby},
        {"Matchmaking", GameflowPhase::Matchmaking},
        {"ReadyCheck", GameflowPhase::ReadyCheck},
        {"ChampSelect", GameflowPhase::ChampSelect},
        {"GameStart", GameflowPhase::GameStart},
        {"InProgress", GameflowPhase::InProgress},
    }};
    for (const auto& [text, phase] : names) {
        if (name == text) return phase;
    }
    return GameflowPhase::Other;
}

}  // namespace plinthora::lcu
