/*
 * Turns round events into compact JSON, signs them with the channel's secret and posts them.
 * send_ingest reads the session once, loads the secret through IngestSecrets (pairing the channel
 * and storing the new secret when none is found), serializes the event, signs "<timestamp>.<body>"
 * and posts the channel, timestamp, signature and body; the reply is read into a resolve summary.
 * Every JSON builder uses ordered_json, so keys keep the order they are written in, and every dump
 * goes through one helper.
 */
#include "hooks/live_match/ingest.hpp"

#include "platform/crypto/crypto.hpp"

#include <nlohmann/json.hpp>

#include <memory>

namespace plinthora::hooks::live_match {
namespace {

using Json = nlohmann::ordered_json;

// ordered_json keeps insertion order, so the wire order of the keys is the order of these lines.
Json roster_entry_json(const RosterEntry& entry) {
    Json json = Json::object();
    json["riot_id"] = entry.riot_id;
    json["champion"] = entry.champion;
    // Enums go out as the lowercase names from the functions below, not as numbers.
    json["team"] = team_name(entry.team);
    json["lane"] = lane_name(entry.lane);
    json["level"] = entry.level;
    json["kills"] = entry.kills;
    json["deaths"] = entry.deaths;
    json["assists"] = entry.assists;
    json["is_streamer"] = entry.is_streamer;
    return json;
}

Json roster_json(const std::vector<RosterEntry>& roster) {
    Json json = Json::array();
    for (const auto& entry : roster) json.push_back(roster_entry_json(entry));
    return json;
}

Json first_blood_json(const FirstBlood& detail) {
    Json json = Json::object();
    json["outcome"] = outcome_name(detail.outcome);
    json["killer"] = detail.killer;
    json["victim"] = detail.victim;
    json["assisters"] = detail.assisters;
    return json;
}

// Text that is not UTF-8 is repaired, so a write never fails.
std::string dump(const Json& json) {
    // An indent of -1 gives the compact one-line form, and ensure_ascii false keeps non-ASCII text
    // as raw UTF-8 rather than escapes.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// One call operator per IngestEvent alternative, picked by std::visit; every object begins with
// its "kind" key.
struct EventJson {
    Json operator()(const IngestMatchStart& e) const {
        return {{"kind", "match_start"}, {"game_id", e.game_id}, {"roster", roster_json(e.roster)}};
    }
    Json operator()(const IngestRosterUpdate& e) const {
        return {{"kind", "roster_update"}, {"roster", roster_json(e.roster)}};
    }
    Json operator()(const IngestLock&) const { return {{"kind", "lock"}}; }
    Json operator()(const IngestFirstBlood& e) const {
        return {{"kind", "first_blood"}, {"detail", first_blood_json(e.detail)}};
    }
    Json operator()(const IngestGameEnd& e) const {
        return {{"kind", "game_end"}, {"game_id", e.game_id}};
    }
};

}  // namespace

std::string_view team_name(Team team) {
    return team == Team::Red ? "red" : "blue";
}

std::string_view lane_name(Lane lane) {
    switch (lane) {
        case Lane::Top:
            return "top";
        case Lane::Jungle:
            return "jungle";
        case Lane::Mid:
            return "mid";
        case Lane::Bot:
            return "bot";
        case Lane::Support:
            return "support";
        // Unknown, like any value outside the enumerators, reaches the shared return after the
        // switch.
        case Lane::Unknown:
            break;
    }
    return "unknown";
}

std::string_view outcome_name(Outcome outcome) {
    switch (outcome) {
        case Outcome::Kill:
            return "kill";
        case Outcome::Assist:
            return "assist";
        case Outcome::Victim:
            return "victim";
        case Outcome::Mia:
            break;
    }
    return "mia";
}

std::string serialize_roster_entry(const RosterEntry& entry) {
    return dump(roster_entry_json(entry));
}

std::string serialize_first_blood(const FirstBlood& detail) {
    return dump(first_blood_json(detail));
}

std::string serialize_ingest_event(const IngestEvent& event) {
    return dump(std::visit(EventJson{}, event));
}

std::string hex_lower(std::span<const std::uint8_t> bytes) {
    return platform::crypto::hex_lower(bytes);
}

ebs_client::EbsResult<std::string> sign_ingest_body(std::string_view secret,
                                                    std::string_view timestamp,
                                                    std::string_view body) {
    // The secret is hexadecimal text; a decode failure becomes a Network error carrying the
    // decoder's message.
    const auto key = platform::crypto::hex_decode(secret);
    if (!key) return platform::fail(ebs_client::EbsError(ebs_client::Network{key.error()}));
    std::string message;
    // Room for the timestamp, the one-character dot and the body: a 13-digit timestamp and a
    // 20-byte body reserve 34.
    message.reserve(timestamp.size() + 1 + body.size());
    message.append(timestamp).append(".").append(body);
    const auto digest = platform::crypto::hmac_sha256(*key, message);
    if (!digest) return platform::fail(ebs_client::EbsError(ebs_client::Network{"signing failed"}));
    return hex_lower(*digest);
}

std::optional<ebs_client::ResolveSummary> parse_resolve_summary(std::string_view body) {
    return platform::json::to_optional(ebs_client::read_resolve_summary(body));
}

IngestSecrets ingest_secrets(storage::Storage storage) {
    // The storage is moved into one shared const object, so both closures use the same instance
    // and it lives as long as any copy of the IngestSecrets.
    auto shared = std::make_shared<const storage::Storage>(std::move(storage));
    return {.load = [shared] { return shared->load_ingest_secret(); },
            .store = [shared](const std::string& secret) { shared->store_ingest_secret(secret); }};
}

reactive::Task<std::optional<ebs_client::ResolveSummary>> send_ingest(
    reactive::Signal<std::optional<Session>> session, IngestEvent event, storage::Storage storage) {
    // This overload only wraps the storage in IngestSecrets and awaits the other overload.
    auto secrets = ingest_secrets(std::move(storage));
    auto sent = send_ingest(std::move(session), std::move(event), std::move(secrets));
    co_return co_await std::move(sent);
}

reactive::Task<std::optional<ebs_client::ResolveSummary>> send_ingest(
    reactive::Signal<std::optional<Session>> session, IngestEvent event, IngestSecrets secrets) {
    // Only the channel id and the bearer token are kept; the session copy is dropped right away.
    std::optional<Session> current = session.peek();
    if (!current) co_return std::nullopt;
    std::string channel = current->twitch_user_id;
    const std::string bearer = current->session_token;
    current.reset();

    // An empty load function counts as no stored secret, so it leads to pairing.
    std::optional<std::string> secret = secrets.load ? secrets.load() : std::nullopt;
    if (!secret) {
        // Pairing with the bearer token supplies both the secret and the channel id to post under,
        // and that id replaces the session's user id.
        auto paired = co_await ebs_client::pair_channel(bearer);
        if (!paired) co_return std::nullopt;
        // The new secret is stored before it is used; a store that fails does not stop this send.
        if (secrets.store) secrets.store(paired->secret);
        channel = std::move(paired->channel);
        secret = std::move(paired->secret);
    }

    std::string body = serialize_ingest_event(event);
    // The timestamp is milliseconds as decimal text, and the same text is both signed and posted,
    // so the two always match.
    std::string timestamp = std::to_string(ebs_client::now_ms());
    auto signature = sign_ingest_body(*secret, timestamp, body);
    secret.reset();
    if (!signature) co_return std::nullopt;

    auto reply = co_await ebs_client::post_ingest(std::move(channel), std::move(timestamp),
                                                  std::move(signature).value(), std::move(body));
    // A failed post gives none, and so does a reply body that cannot be read.
    if (!reply) co_return std::nullopt;
    co_return parse_resolve_summary(reply->body);
}

}  // namespace plinthora::hooks::live_match
