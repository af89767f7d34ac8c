/*
 * Serves the fake League client over a SteerableTlsServer, which shares mutex_ and calls handle()
 * for each request. handle() records the request first, then lets the server hold it while
 * hanging. After that it checks Basic authorization against the random password and answers from
 * replies_, keyed by the full target. The lockfile written at construction names this server's
 * port and password. The other lockfile writers let tests put any text, or no file, in any
 * candidate folder.
 */
#include "fakes/fake_league_client.hpp"

#include "lcu/lockfile.hpp"

#include <nlohmann/json.hpp>
#include <openssl/rand.h>

#include <fstream>
#include <stdexcept>

namespace plinthora::fakes {
namespace {

// Throws when OpenSSL gives no random bytes; 11 bytes become a 22-digit lowercase hex password.
std::string random_hex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) {
        throw std::runtime_error("fake league client: no random bytes");
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char b : raw) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

}  // namespace

std::string champ_select_json(std::int64_t local_player_cell_id,
                              const std::vector<FakeCell>& team) {
    nlohmann::json cells = nlohmann::json::array();
    for (const FakeCell& cell : team) {
        // Each summonerId is derived from its cell, so cell 3 gets 1003.
        cells.push_back({{"cellId", cell.cell_id},
                         {"championId", cell.champion_id},
                         {"assignedPosition", cell.assigned_position},
                         {"summonerId", 1000 + cell.cell_id}});
    }
    return nlohmann::json{{"localPlayerCellId", local_player_cell_id},
                          {"myTeam", cells},
                          {"timer", {{"phase", "BAN_PICK"}}}}
        .dump();
}

// gameId is always 1; only the queue and map vary.
std::string gameflow_session_json(std::int64_t queue_id, std::int64_t map_id) {
    return nlohmann::json{
        {"phase", "ChampSelect"},
        {"gameData", {{"gameId", 1}, {"queue", {{"id", queue_id}, {"mapId", map_id}}}}}}
        .dump();
}

std::string summoner_json(std::string_view game_name, std::string_view tag_line) {
    return nlohmann::json{{"gameName", game_name}, {"tagLine", tag_line}, {"summonerLevel", 100}}
        .dump();
}

// password_ is set before server_ is built because handle() reads it. The lockfile is written
// afterwards, once port() is known.
FakeLeagueClient::FakeLeagueClient()
    : password_(random_hex(11)),
      server_(mutex_, [this](const httplib::Request& request, httplib::Response& response) {
          handle(request, response);
      }) {
    write_lockfile();
}

std::vector<std::filesystem::path> FakeLeagueClient::lockfile_candidates() const {
    return lcu::lockfile_candidates(prefix_.path());
}

void FakeLeagueClient::write_lockfile(std::size_t folder) {
    // The port and password come from this instance; "LeagueClient", 4242 and "https" are fixed
    // text.
    write_lockfile_text("LeagueClient:4242:" + std::to_string(port()) + ":" + password_ + ":https",
                        folder);
}

void FakeLeagueClient::write_lockfile_text(std::string_view text, std::size_t folder) {
    // .at() throws std::out_of_range for a folder index past the candidate list.
    const std::filesystem::path path = lockfile_candidates().at(folder);
    std::filesystem::create_directories(path.parent_path());
    // Truncates, so no part of an older lockfile's text survives.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

void FakeLeagueClient::remove_lockfile(std::size_t folder) {
    std::error_code ignored;
    // A missing file is not treated as an error here.
    std::filesystem::remove(lockfile_candidates().at(folder), ignored);
}

void FakeLeagueClient::set_reply(std::string_view path, int status, std::string body,
                                 std::string content_type) {
    const std::lock_guard lock(mutex_);
    replies_[std::string(path)] = Reply{status, std::move(body), std::move(content_type)};
}

void FakeLeagueClient::set_phase(std::string_view phase) {
    // Dumping a JSON string adds quotes, so phase ChampSelect is served as "ChampSelect" with the
    // quotes.
    set_reply(phase_path, 200, nlohmann::json(phase).dump());
}
void FakeLeagueClient::set_champ_select(std::string body) {
    set_reply(champ_select_path, 200, std::move(body));
}
void FakeLeagueClient::set_gameflow_session(std::string body) {
    set_reply(gameflow_session_path, 200, std::move(body));
}
void FakeLeagueClient::set_summoner(std::string body) {
    set_reply(summoner_path, 200, std::move(body));
}

std::size_t FakeLeagueClient::request_count() const {
    const std::lock_guard lock(mutex_);
    return requests_.size();
}

std::size_t FakeLeagueClient::request_count(std::string_view path) const {
    const std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const RecordedRequest& request : requests_) {
        // Compares the whole target, so "/x?y=1" does not count toward "/x".
        if (request.target == path) ++count;
    }
    return count;
}

std::size_t FakeLeagueClient::unauthorized_count() const {
    const std::lock_guard lock(mutex_);
    return unauthorized_;
}

std::vector<RecordedRequest> FakeLeagueClient::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void FakeLeagueClient::handle(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    RecordedRequest recorded{request.method, request.target, {}, request.body};
    for (const auto& [name, value] : request.headers) {
        // The library adds the peer's and its own address as headers; they were never sent.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" ||
            name == "LOCAL_PORT") {
            continue;
        }
        recorded.headers.emplace_back(name, value);
    }
    // Recorded before any wait or check, so hung, unauthorized and unscripted requests all count.
    requests_.push_back(std::move(recorded));
    // Hands the held lock to the server while hanging; when it returns false, the handler leaves
    // the response as it is.
    if (!server_.wait_while_held(lock)) return;
    const auto expected = httplib::make_basic_authentication_header("riot", password_);
    // Only a single Authorization header carrying the exact "riot:<password>" Basic value passes;
    // a second copy fails even if one of them is right.
    if (request.get_header_value("Authorization") != expected.second ||
        request.get_header_value_count("Authorization") != 1) {
        ++unauthorized_;
        response.status = 401;
        return;
    }
    const auto reply = replies_.find(request.target);
    // Checked only after authorization, so a bad password gets 401 even on an unscripted path. A
    // target with a query string misses its scripted path and answers 404.
    if (request.method != "GET" || reply == replies_.end()) {
        response.status = 404;
        return;
    }
    response.status = reply->second.status;
    response.set_content(reply->second.body, reply->second.content_type);
}

}  // namespace plinthora::fakes
