// A stand-in for the game's Live Client Data service: HTTPS with the test certificate on a free
// loopback port (or the real 2999), serving `/liveclientdata/allgamedata` from a script that a
// test steers while a game runs: the current reply, a queue of replies taken one per request, or
// a function of the request number; it can also hang or stop listening, and counts requests.
#pragma once

#include "fakes/steerable_tls_server.hpp"

#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace plinthora::fakes {

// Pieces of a game, for all_game_data_json.
struct LivePlayer {
    std::string riot_id;  // "Name#TAG"
    std::string summoner_name;
    std::string champion_name;
    std::string raw_champion_name;  // "game_character_displayname_Ahri"
    std::string position;           // "TOP", "JUNGLE", "MIDDLE", "BOTTOM", "UTILITY" or ""
    std::string team = "ORDER";     // "ORDER" (blue) or "CHAOS" (red)
    int level = 1;
    int kills = 0;
    int deaths = 0;
    int assists = 0;
};

struct LiveEvent {
    std::string name;  // "GameStart", "ChampionKill", ...
    double time = 0.0;
    std::string killer;
    std::string victim;
    std::vector<std::string> assisters;
};

struct LiveGame {
    std::string active_riot_id;
    std::string active_summoner_name;
    std::vector<LivePlayer> players;
    std::vector<LiveEvent> events;
    double game_time = 0.0;
};

// The reply body in the service's own shape (with sections the program does not read).
std::string all_game_data_json(const LiveGame& game);

struct LiveReply {
    int status = 200;
    std::string body;
};

class FakeLiveClient {
public:
    // port 0: a free port. Until a reply is set, requests are answered 404.
    explicit FakeLiveClient(std::uint16_t port = 0);
    FakeLiveClient(const FakeLiveClient&) = delete;
    FakeLiveClient& operator=(const FakeLiveClient&) = delete;

    std::uint16_t port() const { return server_.port(); }
    // "https://127.0.0.1:<port>/liveclientdata"
    std::string base_url() const;

    // The reply to every request from now on (clears the queue and the responder).
    void set_reply(LiveReply reply);
    void set_game(const LiveGame& game) { set_reply({200, all_game_data_json(game)}); }
    // Replies taken one per request, in order; the last one taken stays as the current reply.
    void queue_replies(std::vector<LiveReply> replies);
    // Replies computed from the request number (0 for the first request to this fake).
    void set_responder(std::function<LiveReply(std::size_t request_number)> responder);

    // While hanging, requests wait without answering (until released, refused or destroyed).
    void set_hang(bool hang) { server_.set_hang(hang); }
    // Stops listening, so connections are refused; resume() listens on the same port again.
    void refuse() { server_.refuse(); }
    void resume() { server_.resume(); }
    bool listening() const { return server_.listening(); }

    std::size_t request_count() const;
    // Starts counting again from 0 (the responder's request numbers too).
    void reset_count();

private:
    void handle(const httplib::Request& request, httplib::Response& response);

    mutable std::mutex mutex_;
    std::size_t requests_ = 0;
    LiveReply current_{404, ""};
    std::deque<LiveReply> queue_;
    std::function<LiveReply(std::size_t)> responder_;
    SteerableTlsServer server_;  // last: stops before the state its requests use
};

}  // namespace plinthora::fakes
