/*
 * Serves scripted Live Client Data replies through a steerable TLS server and builds allgamedata
 * bodies in the service's shape. Every request runs handle under mutex_, the same lock server_
 * waits on while hanging. handle numbers the request, then answers from the responder if one is
 * set, else from the front of the queue, else from current_. Each setter switches the source under
 * that lock, so a change takes effect on the next request.
 */
#include "fakes/fake_live_client.hpp"

#include <nlohmann/json.hpp>

namespace plinthora::fakes {

// Player fields the fake does not model (bot, dead, items, creep and ward scores) and the active
// player's health, gold, map and mode are fixed values.
std::string all_game_data_json(const LiveGame& game) {
    using nlohmann::json;
    json players = json::array();
    for (const LivePlayer& p : game.players) {
        players.push_back({{"championName", p.champion_name},
                           {"isBot", false},
                           {"isDead", false},
                           {"items", json::array()},
                           {"level", p.level},
                           {"position", p.position},
                           {"rawChampionName", p.raw_champion_name},
                           {"riotId", p.riot_id},
                           {"scores",
                            {{"assists", p.assists},
                             {"creepScore", 0},
                             {"deaths", p.deaths},
                             {"kills", p.kills},
                             {"wardScore", 0.0}}},
                           {"summonerName", p.summoner_name},
                           {"team", p.team}});
    }
    json events = json::array();
    for (std::size_t i = 0; i < game.events.size(); ++i) {
        const LiveEvent& e = game.events[i];
        // EventID is the event's index, so events {GameStart, ChampionKill} get IDs 0 and 1;
        // killer, victim and assisters are written only for ChampionKill events.
        json event = {{"EventID", i}, {"EventName", e.name}, {"EventTime", e.time}};
        if (e.name == "ChampionKill") {
            event["KillerName"] = e.killer;
            event["VictimName"] = e.victim;
            event["Assisters"] = e.assisters;
        }
        events.push_back(std::move(event));
    }
    return json{{"activePlayer",
                 {{"abilities", json::object()},
                  {"championStats", {{"currentHealth", 600.0}}},
                  {"currentGold", 500.0},
                  {"level", 1},
                  {"riotId", game.active_riot_id},
                  {"summonerName", game.active_summoner_name}}},
                {"allPlayers", players},
                {"events", {{"Events", events}}},
                {"gameData",
                 {{"gameMode", "CLASSIC"},
                  {"gameTime", game.game_time},
                  {"mapName", "Map11"},
                  {"mapNumber", 11},
                  {"mapTerrain", "Default"}}}}
        .dump();
}

// The handler lambda captures this, so handle can run on server threads as soon as server_ exists;
// every member it touches is declared earlier and is already built.
FakeLiveClient::FakeLiveClient(std::uint16_t port)
    : server_(
          mutex_,
          [this](const httplib::Request& request, httplib::Response& response) {
              handle(request, response);
          },
          port) {}

std::string FakeLiveClient::base_url() const {
    return "https://127.0.0.1:" + std::to_string(port()) + "/liveclientdata";
}

void FakeLiveClient::set_reply(LiveReply reply) {
    const std::lock_guard lock(mutex_);
    current_ = std::move(reply);
    queue_.clear();
    responder_ = nullptr;
}

// Appends to any replies already queued and keeps current_, which answers once the queue runs dry;
// the responder is dropped so that the queue is consulted.
void FakeLiveClient::queue_replies(std::vector<LiveReply> replies) {
    const std::lock_guard lock(mutex_);
    responder_ = nullptr;
    for (LiveReply& reply : replies) queue_.push_back(std::move(reply));
}

// The responder is called inside handle with mutex_ held, so it must not call this fake's locking
// methods.
void FakeLiveClient::set_responder(std::function<LiveReply(std::size_t)> responder) {
    const std::lock_guard lock(mutex_);
    queue_.clear();
    responder_ = std::move(responder);
}

std::size_t FakeLiveClient::request_count() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void FakeLiveClient::reset_count() {
    const std::lock_guard lock(mutex_);
    requests_ = 0;
}

void FakeLiveClient::handle(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    // The count rises before the hang wait, so requests held by set_hang are counted too; the
    // responder receives the count before this request, starting at 0.
    const std::size_t number = requests_++;
    if (!server_.wait_while_held(lock)) return;
    if (request.method != "GET" || request.path != "/liveclientdata/allgamedata") {
        response.status = 404;
        return;
    }
    LiveReply reply;
    if (responder_) {
        reply = responder_(number);
    } else {
        if (!queue_.empty()) {
            current_ = std::move(queue_.front());
            queue_.pop_front();
        }
        reply = current_;
    }
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
}

}  // namespace plinthora::fakes
