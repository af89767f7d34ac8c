// The round engine's values as plain data, as one read finds them: what the Live Match page is
// built from, and what tests compare.
#pragma once

#include "ebs_client/records.hpp"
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
    std::string first_blood_clock = "—";
    std::optional<ebs_client::ResolveSummary> resolve_summary;

    bool operator==(const LiveMatchReading&) const = default;
};

}  // namespace plinthora::context::live_match
