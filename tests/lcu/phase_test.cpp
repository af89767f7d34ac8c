#include "lcu/phase.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace plinthora::lcu {
namespace {

TEST(ParseGameflowPhase, ReadsTheNamedPhasesExactly) {
    const std::vector<std::pair<std::string, GameflowPhase>> cases = {
        {"None", GameflowPhase::None},
        {"\"Lobby\"", GameflowPhase::Lobby},
        {"\"Matchmaking\"", GameflowPhase::Matchmaking},
        {"\"ReadyCheck\"", GameflowPhase::ReadyCheck},
        {"ChampSelect", GameflowPhase::ChampSelect},
        {"\"ChampSelect\"", GameflowPhase::ChampSelect},
        {"  \"ChampSelect\"\r\n", GameflowPhase::ChampSelect},
        {"\n\t\"ChampSelect\" ", GameflowPhase::ChampSelect},
        {"\"\"ChampSelect\"\"", GameflowPhase::ChampSelect},
        {"\"ChampSelect", GameflowPhase::ChampSelect},
        {"\"GameStart\"", GameflowPhase::GameStart},
        {"\"InProgress\"", GameflowPhase::InProgress},
        {"\" ChampSelect \"", GameflowPhase::Other},
        {"\"champselect\"", GameflowPhase::Other},
        {"\"EndOfGame\"", GameflowPhase::Other},
        {"\"WaitingForStats\"", GameflowPhase::Other},
        {"", GameflowPhase::Other},
        {"\"\"", GameflowPhase::Other},
        {"null", GameflowPhase::Other},
        {"{\"phase\":\"Lobby\"}", GameflowPhase::Other},
        {"\"Lobby\"x", GameflowPhase::Other},
        {std::string("\"Lobby\"\0", 8), GameflowPhase::Other},
        {"\xFF\"Lobby\"", GameflowPhase::Other},
    };
    for (const auto& [body, phase] : cases) {
        EXPECT_EQ(parse_gameflow_phase(body), phase) << body;
    }
}

}  // namespace
}  // namespace plinthora::lcu
