// The round engine's eleven values as plain data, as one read finds them: what the Live Match
// page is built from, and what tests compare.
#pragma once

#include "shared_types.hpp"

#include <optional>
#include <string>

namespace plinthora::context::live_match {

struct LiveMatchReading {
    MatchStage stage = MatchStage::OpenLeague;
    std::string champion_name;
    std::string champion_initials = "?";
    std::string champion_icon_url;
    Lane lane = Lane::Unknown;
    Team team = Team::Unknown;
    LobbyStep lobby_step = LobbyStep::None;
    std::string game_clock = "—";
    std::string countdown = "0:30";
    std::optional<Outcome> outcome;
    std::string identity;

    bool operator==(const LiveMatchReading&) const = default;
};

}  // namespace plinthora::context::live_match
