/*
 * Asks the client's local HTTPS API about its state. Each public task first reads the lockfile
 * candidates for a port and password. It then awaits one or two GETs, built by lcu_request and
 * reduced to an optional body by reply_body. Finally a pure function turns the body into the
 * answer. probe_client chains two requests, fetching the champion-select session only when the
 * phase is ChampSelect. A missing lockfile, a failed exchange, a non-2xx status or an unreadable
 * body each end as false, nothing or a fallback probe.
 */
#include "lcu/lcu.hpp"

#include "lcu/records.hpp"
#include "platform/json/result.hpp"
#include "reactive/http_send.hpp"

namespace plinthora::lcu {

platform::http::Request lcu_request(const LcuConnection& connection, std::string_view path) {
    platform::http::Request request;
    request.method = platform::http::Method::Get;
    // The host is loopback and the port comes from the lockfile; path is appended exactly as
    // given, so callers pass it with its leading '/'.
    request.url = "https://127.0.0.1:" + std::to_string(connection.port) + std::string(path);
    request.headers = {platform::http::basic("riot", connection.password)};
    request.timeout = request_timeout;
    // Certificate verification is turned off for this request only, since the client serves a
    // self-signed certificate.
    request.accept_any_certificate = true;
    return request;
}

std::optional<std::string> reply_body(const platform::http::Outcome& outcome) {
    if (!outcome.ok()) return std::nullopt;
    const platform::http::Response& response = outcome.value();
    // Only statuses 200 to 299 yield a body; a 404 or a 302 give nothing, as does an exchange that
    // failed before any status.
    if (response.status < 200 || response.status > 299) return std::nullopt;
    return response.body;
}

ClientProbe champ_select_probe(const std::optional<std::string>& body) {
    const ProbePhase bare{GameflowPhase::ChampSelect};
    // An absent or unreadable body, or a session with no cell matching localPlayerCellId, falls
    // back to the bare ChampSelect phase.
    if (!body) return bare;
    const auto session = platform::json::to_optional(read_champ_select_session(*body));
    if (!session) return bare;
    for (const Cell& cell : session->my_team) {
        // The first cell whose cellId equals localPlayerCellId wins; later matches are never
        // looked at.
        if (cell.cell_id != session->local_player_cell_id) continue;
        // The record holds championId as 64-bit; anything outside 0..4294967295 maps to 0, so -1
        // gives 0 and 123 gives 123.
        const std::uint32_t champion_id = cell.champion_id < 0 || cell.champion_id > 4294967295LL
                                              ? 0
                                              : static_cast<std::uint32_t>(cell.champion_id);
        return ProbeChampSelect{cell.assigned_position, champion_id};
    }
    return bare;
}

bool is_ranked_session(const std::optional<std::string>& body) {
    if (!body) return false;
    const auto session = platform::json::to_optional(read_gameflow_session(*body));
    // Both ids must match; a missing key leaves its field at 0, which fails the test.
    return session && session->game_data.queue.id == 420 && session->game_data.queue.map_id == 11;
}

std::optional<std::string> identity_of(const std::optional<std::string>& body) {
    if (!body) return std::nullopt;
    const auto summoner = platform::json::to_optional(read_summoner(*body));
    if (!summoner || summoner->game_name.empty()) return std::nullopt;
    // "Name" with tag "TAG" gives "Name#TAG"; an empty tag gives just "Name".
    if (summoner->tag_line.empty()) return summoner->game_name;
    return summoner->game_name + "#" + summoner->tag_line;
}

// Parameters are taken by value so the coroutine frame owns its copies across the suspension.
reactive::Task<std::optional<std::string>> lcu_get(LcuConnection connection, std::string path) {
    const platform::http::Outcome outcome =
        co_await reactive::http_send(lcu_request(connection, path));
    co_return reply_body(outcome);
}

reactive::Task<bool> is_ranked_solo_duo(std::vector<std::filesystem::path> lockfiles) {
    const std::optional<LcuConnection> connection = read_lockfile(lockfiles);
    // With no lockfile no request is made.
    if (!connection) co_return false;
    const std::optional<std::string> body =
        co_await lcu_get(*connection, "/lol-gameflow/v1/session");
    co_return is_ranked_session(body);
}

reactive::Task<ClientProbe> probe_client(std::vector<std::filesystem::path> lockfiles) {
    const std::optional<LcuConnection> connection = read_lockfile(lockfiles);
    if (!connection) co_return ProbeNoClient{};
    const std::optional<std::string> phase_body =
        co_await lcu_get(*connection, "/lol-gameflow/v1/gameflow-phase");
    // A failed phase request reports Other; ProbeNoClient is kept for the case where no lockfile
    // was read.
    if (!phase_body) co_return ProbePhase{GameflowPhase::Other};
    const GameflowPhase phase = parse_gameflow_phase(*phase_body);
    if (phase != GameflowPhase::ChampSelect) co_return ProbePhase{phase};
    // The second request reuses the same connection, so both go to the same port even if the
    // lockfile changes in between.
    const std::optional<std::string> session =
        co_await lcu_get(*connection, "/lol-champ-select/v1/session");
    co_return champ_select_probe(session);
}

reactive::Task<std::optional<std::string>> summoner_identity(
    std::vector<std::filesystem::path> lockfiles) {
    const std::optional<LcuConnection> connection = read_lockfile(lockfiles);
    if (!connection) co_return std::nullopt;
    const std::optional<std::string> body =
        co_await lcu_get(*connection, "/lol-summoner/v1/current-summoner");
    co_return identity_of(body);
}

}  // namespace plinthora::lcu
