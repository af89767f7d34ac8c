// A stand-in for the League client's local API: HTTPS on a free loopback port with the test
// certificate, Basic authorization "riot:<password>" checked on every request, the lockfile in a
// temporary Wine prefix, and scripted replies for the four paths the program asks.
#pragma once

#include "fakes/steerable_tls_server.hpp"
#include "fakes/wire_server.hpp"
#include "support/temp_folder.hpp"

#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::fakes {

// One champion-select cell, for champ_select_json.
struct FakeCell {
    std::int64_t cell_id = 0;
    std::int64_t champion_id = 0;
    std::string assigned_position;
};

// Bodies in the client's own shapes.
std::string champ_select_json(std::int64_t local_player_cell_id, const std::vector<FakeCell>& team);
std::string gameflow_session_json(std::int64_t queue_id, std::int64_t map_id);
std::string summoner_json(std::string_view game_name, std::string_view tag_line);

inline constexpr std::string_view phase_path = "/lol-gameflow/v1/gameflow-phase";
inline constexpr std::string_view gameflow_session_path = "/lol-gameflow/v1/session";
inline constexpr std::string_view champ_select_path = "/lol-champ-select/v1/session";
inline constexpr std::string_view summoner_path = "/lol-summoner/v1/current-summoner";

class FakeLeagueClient {
public:
    // Serves at once and writes a lockfile for itself in the first install folder.
    FakeLeagueClient();
    FakeLeagueClient(const FakeLeagueClient&) = delete;
    FakeLeagueClient& operator=(const FakeLeagueClient&) = delete;

    std::uint16_t port() const { return server_.port(); }
    // The client's secret for this run: tests may compare with it but never print it.
    const std::string& password() const { return password_; }
    const std::filesystem::path& wine_prefix() const { return prefix_.path(); }
    // The three lockfile places under the Wine prefix, in search order.
    std::vector<std::filesystem::path> lockfile_candidates() const;

    // The lockfile in install folder 0, 1 or 2: the client's own, any text, or none.
    void write_lockfile(std::size_t folder = 0);
    void write_lockfile_text(std::string_view text, std::size_t folder = 0);
    void remove_lockfile(std::size_t folder = 0);

    // Scripted replies. An unscripted path answers 404.
    void set_reply(std::string_view path, int status, std::string body,
                   std::string content_type = "application/json");
    void set_phase(std::string_view phase);  // served as a JSON string, as the client does
    void set_champ_select(std::string body);
    void set_gameflow_session(std::string body);
    void set_summoner(std::string body);

    // While hanging, every request waits without answering (until released or destroyed).
    void set_hang(bool hang) { server_.set_hang(hang); }
    // Stops listening (the client has quit but its lockfile stayed); resume() listens on the
    // same port again.
    void refuse() { server_.refuse(); }
    void resume() { server_.resume(); }

    std::size_t request_count() const;
    std::size_t request_count(std::string_view path) const;
    std::size_t unauthorized_count() const;
    // Headers in name order (the HTTPS server does not keep the wire order).
    std::vector<RecordedRequest> requests() const;

private:
    struct Reply {
        int status = 200;
        std::string body;
        std::string content_type;
    };
    void handle(const httplib::Request& request, httplib::Response& response);

    testing::TempFolder prefix_;
    std::string password_;
    mutable std::mutex mutex_;
    std::map<std::string, Reply, std::less<>> replies_;
    std::vector<RecordedRequest> requests_;
    std::size_t unauthorized_ = 0;
    SteerableTlsServer server_;  // last: stops before the state its requests use
};

}  // namespace plinthora::fakes
