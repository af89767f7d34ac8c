/*
 * Runs fetch_all_game_data against a FakeLiveClient on a local port, through a fixture whose
 * fetch() drives the task on the main loop for at most 5 s. The tests cover a full read of a
 * sample game, bad replies of every kind giving no data, and how long a fetch takes when the
 * service refuses connections or hangs.
 */
#include "fakes/fake_live_client.hpp"
#include "reactive/runtime.hpp"
#include "riot/riot.hpp"
#include "support/main_loop.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace plinthora::riot {
namespace {

using namespace std::chrono_literals;

fakes::LiveGame sample_game() {
    fakes::LiveGame game;
    game.active_riot_id = "Streamer#EUW";
    game.active_summoner_name = "Streamer";
    // Each player is positional; its last four numbers are the level, then scores ending in
    // assists, which is 2 for the first player as checked below.
    game.players = {
        {"Streamer#EUW", "Streamer", "Ahri", "game_character_displayname_Ahri", "MIDDLE", "ORDER",
         6, 1, 0, 2},
        {"Foe#NA1", "Foe", "Zed", "game_character_displayname_Zed", "MIDDLE", "CHAOS", 5, 0, 1, 0},
    };
    game.events = {{"GameStart", 0.05, "", "", {}},
                   {"ChampionKill", 65.2, "Streamer", "Foe", {"Ally"}}};
    game.game_time = 131.5;
    return game;
}

class LiveClient : public ::testing::Test {
protected:
    std::optional<AllGameData> fetch() {
        // An empty outer optional means the task did not end within 5 s, and an empty inner one
        // means the fetch failed; value_or folds both into no data.
        std::optional<std::optional<AllGameData>> result =
            testing::run_task(fetch_all_game_data(live_.base_url()), 5s);
        EXPECT_TRUE(result.has_value()) << "the fetch did not end";
        return result.value_or(std::nullopt);
    }

    reactive::Runtime runtime_;
    fakes::FakeLiveClient live_;
};

TEST_F(LiveClient, ReadsTheRunningGame) {
    live_.set_game(sample_game());
    const std::optional<AllGameData> data = fetch();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->active_player.riot_id, "Streamer#EUW");
    ASSERT_EQ(data->all_players.size(), 2u);
    EXPECT_EQ(data->all_players[1].team, "CHAOS");
    EXPECT_EQ(data->all_players[0].scores.assists, 2);
    ASSERT_EQ(data->events.events.size(), 2u);
    EXPECT_EQ(data->events.events[1].event_name, "ChampionKill");
    EXPECT_EQ(data->events.events[1].assisters, std::vector<std::string>{"Ally"});
    EXPECT_DOUBLE_EQ(data->game_data.game_time, 131.5);
    EXPECT_EQ(live_.request_count(), 1u);
}

TEST_F(LiveClient, AnyFailureGivesNoData) {
    // The queued replies are used one per fetch: an error status, HTML, a null value, trailing
    // text, and a valid body sent with status 503, which fails on its status alone.
    live_.queue_replies({{404, "{\"errorCode\":\"RESOURCE_NOT_FOUND\"}"},
                         {200, "<html>loading</html>"},
                         {200, "{\"gameData\":{\"gameTime\":null}}"},
                         {200, "{} {}"},
                         {503, fakes::all_game_data_json(sample_game())}});
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(fetch()) << i;
    live_.set_reply({200, "{}"});
    EXPECT_TRUE(fetch());  // an empty object is a game with nothing in it yet
}

TEST_F(LiveClient, NoGameAnswersAtOnceAndAHungOneWithinTheTimeOut) {
    live_.set_game(sample_game());
    // A refused connection fails at once, well under a second.
    live_.refuse();
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(fetch());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);

    live_.resume();
    // A hung reply is given up on between 1.4 s and 2.5 s, well inside run_task's 5 s limit.
    live_.set_hang(true);
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(fetch());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, 1400ms);
    EXPECT_LT(elapsed, 2500ms);
    live_.set_hang(false);
    // With the hang off, the same client reads the game again.
    EXPECT_TRUE(fetch());
}

}  // namespace
}  // namespace plinthora::riot
