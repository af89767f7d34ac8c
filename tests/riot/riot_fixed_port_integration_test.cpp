// The Live Client Data service at the game's own address, 127.0.0.1:2999.
#include "fakes/fake_live_client.hpp"
#include "reactive/runtime.hpp"
#include "riot/riot.hpp"
#include "support/main_loop.hpp"

#include <gtest/gtest.h>

namespace plinthora::riot {
namespace {

TEST(LiveClientOnTheRealPort, IsReadAtTheFixedAddressByDefault) {
    // With no base URL given, the request goes to the game's fixed local address.
    EXPECT_EQ(all_game_data_request().url, "https://127.0.0.1:2999/liveclientdata/allgamedata");
    reactive::Runtime runtime;
    // The fake listens on the real port 2999, so the default fetch reaches it.
    fakes::FakeLiveClient live(2999);
    ASSERT_EQ(live.base_url(), "https://127.0.0.1:2999/liveclientdata");
    fakes::LiveGame game;
    game.game_time = 42.0;
    live.set_game(game);
    const auto data = testing::run_task(fetch_all_game_data());
    // The outer optional says the task ended, the inner one that the fetch gave data.
    ASSERT_TRUE(data && *data);
    EXPECT_DOUBLE_EQ((*data)->game_data.game_time, 42.0);
}

}  // namespace
}  // namespace plinthora::riot
