/*
 * Builds the state of one fixed ten-player game as it would look at a given game time. The seat
 * table gives each player's identity. The kill list is replayed in time order up to that time,
 * producing ChampionKill events and each player's kills, deaths and assists. A FirstBlood event
 * follows the kill at recorded_first_blood_time, and levels grow with the clock.
 */
#include "fakes/recorded_game.hpp"

#include <string>
#include <utility>
#include <vector>

namespace plinthora::fakes {

namespace {

// A Seat's index in seats is the number the kill list uses for killer, victim and assisters.
struct Seat {
    const char* game_name;
    const char* champion;
    const char* raw;  // the key after "game_character_displayname_"
    const char* position;
    const char* team;
};

// Indexes 0–4 are ORDER and 5–9 CHAOS, and players is filled in this same order, so players[i]
// belongs to seats[i]; the streamer is index 2.
constexpr Seat seats[] = {
    {"Boulderfist", "Ornn", "Ornn", "TOP", "ORDER"},
    {"Canopy", "Lee Sin", "LeeSin", "JUNGLE", "ORDER"},
    {"FakeStreamer", "Ahri", "Ahri", "MIDDLE", "ORDER"},
    {"Longshot", "Jinx", "Jinx", "BOTTOM", "ORDER"},
    {"Lantern", "Thresh", "Thresh", "UTILITY", "ORDER"},
    {"Ironclad", "Darius", "Darius", "TOP", "CHAOS"},
    {"Webweaver", "Elise", "Elise", "JUNGLE", "CHAOS"},
    {"Shade", "Zed", "Zed", "MIDDLE", "CHAOS"},
    {"Quickdraw", "Kai'Sa", "Kaisa", "BOTTOM", "CHAOS"},
    {"Tidecall", "Nautilus", "Nautilus", "UTILITY", "CHAOS"},
};

struct Kill {
    double time;
    int killer;
    int victim;
    std::vector<int> assisters;
};

// First Blood is the streamer's, on the enemy mid laner, with the jungler's assist.
const std::vector<Kill>& kills() {
    // Must stay sorted by time, because the replay stops at the first kill later than the asked
    // time.
    static const std::vector<Kill> list = {
        {recorded_first_blood_time, 2, 7, {1}},
        {212.0, 6, 3, {9}},
        {388.5, 0, 5, {}},
        {610.2, 7, 2, {6}},
        {845.0, 2, 8, {3, 4}},
    };
    return list;
}

LiveEvent event(std::string name, double time) {
    LiveEvent e;
    e.name = std::move(name);
    e.time = time;
    return e;
}

}  // namespace

LiveGame recorded_ranked_game(double game_time) {
    LiveGame game;
    game.active_riot_id = "FakeStreamer#EUW";
    game.active_summoner_name = "FakeStreamer";
    game.game_time = game_time;
    game.events.push_back(event("GameStart", 0.0));
    if (game_time >= 65.0) game.events.push_back(event("MinionsSpawning", 65.0));

    std::vector<LivePlayer> players;
    for (const Seat& seat : seats) {
        LivePlayer player;
        player.riot_id = std::string(seat.game_name) + "#EUW";
        player.summoner_name = seat.game_name;
        player.champion_name = seat.champion;
        player.raw_champion_name = std::string("game_character_displayname_") + seat.raw;
        player.position = seat.position;
        player.team = seat.team;
        // One level per 90 seconds, capped at 18. At 400 s, 400/90 = 4.44 truncates to 4, giving
        // level 5; from 1530 s on, the cap of 17 gives 18.
        player.level = 1 + static_cast<int>(game_time / 90.0 > 17 ? 17 : game_time / 90.0);
        players.push_back(std::move(player));
    }
    for (const Kill& kill : kills()) {
        if (kill.time > game_time) break;
        LiveEvent death = event("ChampionKill", kill.time);
        death.killer = seats[kill.killer].game_name;
        death.victim = seats[kill.victim].game_name;
        ++players[kill.killer].kills;
        ++players[kill.victim].deaths;
        for (const int helper : kill.assisters) {
            death.assisters.push_back(seats[helper].game_name);
            ++players[helper].assists;
        }
        game.events.push_back(std::move(death));
        // The exact comparison holds because the first entry is built from this same constant.
        if (kill.time == recorded_first_blood_time) {
            game.events.push_back(event("FirstBlood", kill.time));
        }
    }
    game.players = std::move(players);
    return game;
}

}  // namespace plinthora::fakes
