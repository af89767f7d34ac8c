// The League client's local API: its phase, the champion-select session, the signed-in account
// and whether the game is ranked Solo/Duo. Found through the lockfile, which is read again for
// every operation; every request has a fresh client, accepts the client's self-signed
// certificate and gives up after 1.5 s. Every failure is an absent answer.
#pragma once

#include "lcu/lockfile.hpp"
#include "lcu/phase.hpp"
#include "platform/http/http.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plinthora::lcu {

inline constexpr std::chrono::milliseconds request_timeout{1500};

// What one probe of the client found.
struct ProbeNoClient {
    bool operator==(const ProbeNoClient&) const = default;
};
struct ProbePhase {
    GameflowPhase phase = GameflowPhase::Other;
    bool operator==(const ProbePhase&) const = default;
};
struct ProbeChampSelect {
    std::string assigned_position;  // the own cell's assignedPosition
    std::uint32_t champion_id = 0;  // the own cell's championId; 0 when out of range
    bool operator==(const ProbeChampSelect&) const = default;
};
using ClientProbe = std::variant<ProbeNoClient, ProbePhase, ProbeChampSelect>;

// The GET of `path` on the client: Basic authorization "riot" and the lockfile password, and no
// other header.
platform::http::Request lcu_request(const LcuConnection& connection, std::string_view path);

// The body of a 2xx reply; nothing for any other status or a failed exchange.
std::optional<std::string> reply_body(const platform::http::Outcome& outcome);

// The probe for a champion-select session body: the first own cell of `myTeam`, else a bare
// `ChampSelect` phase (also when the body is absent or unreadable).
ClientProbe champ_select_probe(const std::optional<std::string>& body);

// True exactly for a readable game flow session of queue 420 on map 11.
bool is_ranked_session(const std::optional<std::string>& body);

// "gameName#tagLine", the bare game name when the tag is empty, nothing when the name is empty
// or the body absent or unreadable.
std::optional<std::string> identity_of(const std::optional<std::string>& body);

}  // namespace plinthora::lcu
