#include "lcu/records.hpp"

#include <gtest/gtest.h>

namespace plinthora::lcu {
namespace {

TEST(GameflowSessionRead, QueueAndMap) {
    const auto r = read_gameflow_session(
        R"({"phase":"ChampSelect","gameData":{"gameId":1,"queue":{"id":420,"mapId":11,)"
        R"("type":"RANKED_SOLO_5x5","gameTypeConfig":{"id":2}},"teamOne":[]},"map":{"id":11}})");
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->game_data.queue, (Queue{420, 11}));
}

TEST(GameflowSessionRead, MissingGameDataReadsAsQueueZero) {
    const auto r = read_gameflow_session(R"({"phase":"None"})");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->game_data.queue, (Queue{0, 0}));
    EXPECT_FALSE(read_gameflow_session(R"({"gameData":{"queue":{"id":420.0}}})").ok());
    EXPECT_FALSE(read_gameflow_session(R"({"gameData":null})").ok());
    EXPECT_FALSE(read_gameflow_session("null").ok());
}

TEST(ChampSelectSessionRead, CellsOfMyTeam) {
    const auto r = read_champ_select_session(
        R"({"localPlayerCellId":2,"myTeam":[{"cellId":1,"championId":0,"assignedPosition":""},)"
        R"({"cellId":2,"championId":-1,"assignedPosition":"utility","spell1Id":4}],)"
        R"("theirTeam":[{"cellId":5}],"timer":{"phase":"BAN_PICK"}})");
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->local_player_cell_id, 2);
    ASSERT_EQ(r->my_team.size(), 2U);
    EXPECT_EQ(r->my_team[1], (Cell{2, -1, "utility"}));
    EXPECT_FALSE(read_champ_select_session(R"({"myTeam":[{"cellId":1},{"cellId":"2"}]})").ok());
    EXPECT_FALSE(read_champ_select_session(R"({"myTeam":[{"assignedPosition":null}]})").ok());
}

TEST(SummonerRead, ArrayForms) {
    const auto two = read_summoner(R"(["Name","EUW"])");
    ASSERT_TRUE(two.ok());
    EXPECT_EQ(two.value(), (Summoner{"Name", "EUW"}));
    const auto one = read_summoner(R"(["Name"])");
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(one.value(), (Summoner{"Name", ""}));
    EXPECT_FALSE(read_summoner(R"(["Name","EUW","x"])").ok());
    const auto object = read_summoner(R"({"gameName":"A","tagLine":"B","puuid":"p"})");
    ASSERT_TRUE(object.ok());
    EXPECT_EQ(object.value(), (Summoner{"A", "B"}));
}

}  // namespace
}  // namespace plinthora::lcu
