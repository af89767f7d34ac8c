/*
 * Checks read_all_game_data, which parses an allgamedata reply into AllGameData and returns a
 * result that offers ok(), value(), error() and pointer-style access. Empty containers give all
 * defaults, and known fields are read while unknown ones are skipped. Any wrongly typed,
 * out-of-range, null or duplicated known value, or any text after the reply, fails the whole read.
 * A player may be written as an object or as a positional array, and key matching is
 * case-sensitive.
 */
#include "riot/records.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plinthora::riot {
namespace {

TEST(AllGameDataRead, EmptyObjectOrArrayGivesDefaults) {
    // Whitespace around the object is accepted, and an empty top-level array also gives defaults.
    for (const char* body : {"{}", "[]", " { } "}) {
        const auto r = read_all_game_data(body);
        ASSERT_TRUE(r.ok()) << body;
        EXPECT_EQ(r.value(), AllGameData{}) << body;
        EXPECT_EQ(r->game_data.game_time, 0.0);
    }
}

TEST(AllGameDataRead, ReadsTheFieldsItKnowsAndSkipsTheRest) {
    // championStats, abilities, fullRunes, isBot, items, EventID, gameMode and mapNumber are
    // skipped; kills of 65535 is the largest accepted value, since 65536 fails below.
    const auto r = read_all_game_data(R"({
        "activePlayer": {"riotId": "Me#EUW", "summonerName": "Me", "championStats": {"x": 1.5},
                         "abilities": {"Q": {"abilityLevel": 0}}, "fullRunes": []},
        "allPlayers": [
            {"riotId": "Me#EUW", "summonerName": "Me", "championName": "Miss Fortune",
             "rawChampionName": "game_character_displayname_MissFortune", "position": "BOTTOM",
             "team": "ORDER", "level": 18, "isBot": false, "items": [{"itemID": 1055}],
             "scores": {"kills": 65535, "deaths": 0, "assists": 7, "creepScore": 120}},
            ["Them#1", "Them", "Ahri", "raw", "MIDDLE", "CHAOS", 1, [1, 2, 3]]
        ],
        "events": {"Events": [
            {"EventID": 0, "EventName": "GameStart", "EventTime": 0},
            {"EventName": "ChampionKill", "EventTime": 65.2, "KillerName": "Me",
             "VictimName": "Them", "Assisters": ["Ally"]}
        ]},
        "gameData": {"gameMode": "CLASSIC", "gameTime": 12, "mapNumber": 11}
    })");
    ASSERT_TRUE(r.ok()) << r.error().message;
    // Only the riot id and the summoner name of the active player are kept.
    EXPECT_EQ(r->active_player, (ActivePlayer{"Me#EUW", "Me"}));
    ASSERT_EQ(r->all_players.size(), 2U);
    EXPECT_EQ(r->all_players[0],
              (PlayerEntry{"Me#EUW", "Me", "Miss Fortune", "game_character_displayname_MissFortune",
                           "BOTTOM", "ORDER", 18, Scores{65535, 0, 7}}));
    // The array form is positional: riot id, summoner name, champion, raw champion name, position,
    // team, level, then scores as [kills, deaths, assists].
    EXPECT_EQ(r->all_players[1], (PlayerEntry{"Them#1", "Them", "Ahri", "raw", "MIDDLE", "CHAOS", 1,
                                              Scores{1, 2, 3}}));
    ASSERT_EQ(r->events.events.size(), 2U);
    // An event with no killer, victim or assisters reads them as empty.
    EXPECT_EQ(r->events.events[0], (GameEvent{"GameStart", 0.0, "", "", {}}));
    EXPECT_EQ(r->events.events[1], (GameEvent{"ChampionKill", 65.2, "Me", "Them", {"Ally"}}));
    EXPECT_EQ(r->game_data.game_time, 12.0);
}

TEST(AllGameDataRead, OneBadValueAnywhereFailsTheWholeReply) {
    // Level must be an integer from 0 to 255, kills at most 65535, and no known field may be null
    // or repeated; EventTime must be a number, Events an array, Assisters strings only, and
    // nothing may follow the reply.
    const std::vector<std::string> bad = {
        R"({"gameData":{"gameTime":null}})",
        R"({"allPlayers":[{"level":256}]})",
        R"({"allPlayers":[{"level":-1}]})",
        R"({"allPlayers":[{"level":18.0}]})",
        R"({"allPlayers":[{"scores":{"kills":65536}}]})",
        R"({"allPlayers":[{"level":1},{"team":null}]})",
        R"({"allPlayers":null})",
        R"({"activePlayer":{},"activePlayer":{}})",
        R"({"events":{"Events":[{"EventName":"ChampionKill","Assisters":null}]}})",
        R"({"events":{"Events":[{"EventTime":"65"}]}})",
        R"({"events":{"Events":[{"Assisters":["a",1]}]}})",
        R"({"events":{"Events":{}}})",
        R"({"activePlayer":{"riotId":"a","riotId":"a"}})",
        R"([{},[],{},{},{}])",
        R"({} {})",
        R"({}])",
    };
    for (const std::string& body : bad) EXPECT_FALSE(read_all_game_data(body).ok()) << body;
}

TEST(AllGameDataRead, KeysDifferingInCaseAreUnknown) {
    // "eventname" and "events" differ in case from EventName and Events and are skipped; "unknown"
    // may repeat because unknown keys are never read.
    const auto r = read_all_game_data(
        R"({"events":{"Events":[{"eventname":"ChampionKill","EventTime":1}],"events":5},)"
        R"("unknown":1,"unknown":2})");
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r->events.events.size(), 1U);
    EXPECT_EQ(r->events.events[0].event_name, "");
    EXPECT_EQ(r->events.events[0].event_time, 1.0);
}

}  // namespace
}  // namespace plinthora::riot
