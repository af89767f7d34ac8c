// The League client's local API: its phase, the champion-select session, the signed-in account
// and whether the game is ranked Solo/Duo. Found through the lockfile, which is read again for
// every operation; every request has a fresh client, accepts the client's self-signed
// certificate and gives up after 1.5 s. Every failure is an absent answer.
#pragma once

#include "lcu/lockfile.hpp"
#include "lcu/phase.hpp"
#include "platform/http/http.hpp"
#include "reactive/task.hpp"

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

// The operations the round engine awaits (main thread). Each reads the lockfile from
// `lockfiles` (the install folders under the Wine prefix by default) and asks the client on the
// port it names.

// GET of `path`: the body of a 2xx reply, or nothing.
reactive::Task<std::optional<std::string>> lcu_get(LcuConnection connection, std::string path);

// Whether the client's game flow session is ranked Solo/Duo on Summoner's Rift; false on any
// failure.
reactive::Task<bool> is_ranked_solo_duo(
    std::vector<std::filesystem::path> lockfiles = default_lockfile_candidates());

// The client's phase, with the own champion-select cell during champion select. One lockfile
// read serves both requests.
reactive::Task<ClientProbe> probe_client(
    std::vector<std::filesystem::path> lockfiles = default_lockfile_candidates());

// The signed-in account's Riot ID ("name#tag", or the bare name without a tag).
reactive::Task<std::optional<std::string>> summoner_identity(
    std::vector<std::filesystem::path> lockfiles = default_lockfile_candidates());

}  // namespace plinthora::lcu
