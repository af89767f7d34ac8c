// Round events: their wire form, the signature, pairing and the one sender, send_ingest.
#pragma once

#include "ebs_client/ebs_client.hpp"
#include "reactive/signal.hpp"
#include "reactive/task.hpp"
#include "shared_types.hpp"
#include "storage/storage.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plinthora::hooks::live_match {

// One player of the game.
struct RosterEntry {
    std::string riot_id;  // the Riot ID, or the summoner name when that is empty
    std::string champion;
    Team team = Team::Unknown;
    Lane lane = Lane::Unknown;
    std::uint8_t level = 0;
    std::uint16_t kills = 0;
    std::uint16_t deaths = 0;
    std::uint16_t assists = 0;
    bool is_streamer = false;

    bool operator==(const RosterEntry&) const = default;
};

struct IngestMatchStart {
    std::string game_id;
    std::vector<RosterEntry> roster;  // empty at champion select
    bool operator==(const IngestMatchStart&) const = default;
};
struct IngestRosterUpdate {
    std::vector<RosterEntry> roster;
    bool operator==(const IngestRosterUpdate&) const = default;
};
struct IngestLock {
    bool operator==(const IngestLock&) const = default;
};
struct IngestFirstBlood {
    FirstBlood detail;
    bool operator==(const IngestFirstBlood&) const = default;
};
struct IngestGameEnd {
    std::string game_id;
    bool operator==(const IngestGameEnd&) const = default;
};
using IngestEvent =
    std::variant<IngestMatchStart, IngestRosterUpdate, IngestLock, IngestFirstBlood, IngestGameEnd>;

// "red" for Red, "blue" for everything else.
std::string_view team_name(Team team);
// "top", "jungle", "mid", "bot", "support", "unknown".
std::string_view lane_name(Lane lane);
// "kill", "assist", "victim", "mia".
std::string_view outcome_name(Outcome outcome);

// Compact JSON, keys in wire order, text as UTF-8.
std::string serialize_roster_entry(const RosterEntry& entry);
std::string serialize_first_blood(const FirstBlood& detail);
std::string serialize_ingest_event(const IngestEvent& event);

// Two lowercase hexadecimal characters per byte.
std::string hex_lower(std::span<const std::uint8_t> bytes);

// HMAC-SHA256 of "<timestamp>.<body>" under the secret decoded from hexadecimal, as 64 lowercase
// hexadecimal characters; Network when the secret is not hexadecimal or the signature cannot be
// computed.
ebs_client::EbsResult<std::string> sign_ingest_body(std::string_view secret,
                                                    std::string_view timestamp,
                                                    std::string_view body);

// Reads the reply of a posted round event.
std::optional<ebs_client::ResolveSummary> parse_resolve_summary(std::string_view body);

// Where the channel's signing secret is kept. Both calls run on the calling thread; a load that
// fails is none and a store that fails is ignored.
struct IngestSecrets {
    std::function<std::optional<std::string>()> load;
    std::function<void(const std::string&)> store;
};
// The storage's `ingest_secret` credential.
IngestSecrets ingest_secrets(storage::Storage storage);

// Posts one round event, signed, pairing first when no secret is stored. The session is read
// once, when the task starts; without one nothing is sent. Every failure gives none, nothing is
// retried, and the secret never leaves the call except in the signature.
reactive::Task<std::optional<ebs_client::ResolveSummary>> send_ingest(
    reactive::Signal<std::optional<Session>> session, IngestEvent event, IngestSecrets secrets);
// The same with the secret kept in the storage's credential store.
reactive::Task<std::optional<ebs_client::ResolveSummary>> send_ingest(
    reactive::Signal<std::optional<Session>> session, IngestEvent event, storage::Storage storage);

}  // namespace plinthora::hooks::live_match
