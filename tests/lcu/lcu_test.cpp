/*
 * Checks the lcu readers of client answers without any client: the champion-select, ranked-session
 * and identity readers each take an optional body and give an answer for every input, and
 * lcu_request builds a request from a port, password and path. Malformed, absent or mismatched
 * bodies give the fallback answer rather than an error.
 */
#include "lcu/lcu.hpp"

#include "fakes/fake_league_client.hpp"

#include <gtest/gtest.h>

namespace plinthora::lcu {
namespace {

using fakes::champ_select_json;

TEST(ChampSelectProbe, FindsTheFirstOwnCellOrFallsBackToTheBarePhase) {
    const ClientProbe bare = ProbePhase{GameflowPhase::ChampSelect};
    struct Case {
        std::optional<std::string> body;
        ClientProbe probe;
    };
    // Cell 2 appears twice in the second case and the first entry wins; champion ids outside 0 to
    // 4294967295 become 0, a team entry without cellId reads as cell 0, and a fractional id or a
    // repeated key rejects the whole body.
    const std::vector<Case> cases = {
        {champ_select_json(2, {{1, 103, "top"}, {2, 157, "middle"}, {3, 0, ""}}),
         ProbeChampSelect{"middle", 157}},
        {champ_select_json(2, {{2, 1, "utility"}, {2, 99, "jungle"}}),
         ProbeChampSelect{"utility", 1}},
        {champ_select_json(0, {{0, 0, ""}}), ProbeChampSelect{"", 0}},
        {champ_select_json(1, {{1, -1, "bottom"}}), ProbeChampSelect{"bottom", 0}},
        {champ_select_json(1, {{1, 4294967295LL, "x"}}), ProbeChampSelect{"x", 4294967295u}},
        {champ_select_json(1, {{1, 4294967296LL, "x"}}), ProbeChampSelect{"x", 0}},
        {champ_select_json(7, {{1, 103, "top"}}), bare},
        {champ_select_json(7, {}), bare},
        {"{}", bare},  // localPlayerCellId 0, no team
        {"{\"localPlayerCellId\":0,\"myTeam\":[{}]}", ProbeChampSelect{"", 0}},
        {"{\"localPlayerCellId\":1,\"myTeam\":[{\"cellId\":1,\"championId\":1.5}]}", bare},
        {"{\"localPlayerCellId\":1,\"localPlayerCellId\":1,\"myTeam\":[]}", bare},
        {"not json", bare},
        {std::nullopt, bare},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(champ_select_probe(c.body), c.probe) << c.body.value_or("(none)");
    }
}

TEST(IsRankedSession, IsQueue420OnMap11Only) {
    EXPECT_TRUE(is_ranked_session(fakes::gameflow_session_json(420, 11)));
    EXPECT_FALSE(is_ranked_session(fakes::gameflow_session_json(420, 12)));
    EXPECT_FALSE(is_ranked_session(fakes::gameflow_session_json(440, 11)));
    EXPECT_FALSE(is_ranked_session("{}"));
    EXPECT_FALSE(is_ranked_session("{\"gameData\":{\"queue\":{\"id\":420,\"mapId\":null}}}"));
    // A nested array holding 420 and 11 passes, so the reader accepts that positional form.
    EXPECT_TRUE(is_ranked_session("[[[420,11]]]"));
    EXPECT_FALSE(is_ranked_session("<html>"));
    EXPECT_FALSE(is_ranked_session(std::nullopt));
}

TEST(IdentityOf, JoinsNameAndTag) {
    EXPECT_EQ(identity_of(fakes::summoner_json("Faker", "KR1")), "Faker#KR1");
    EXPECT_EQ(identity_of(fakes::summoner_json("Faker", "")), "Faker");
    EXPECT_EQ(identity_of(fakes::summoner_json("", "KR1")), std::nullopt);
    // An array gives name and tag by position, and a name that is not a string gives nothing.
    EXPECT_EQ(identity_of("[\"a\",\"b\"]"), "a#b");
    EXPECT_EQ(identity_of("{\"gameName\":7}"), std::nullopt);
    EXPECT_EQ(identity_of(""), std::nullopt);
    EXPECT_EQ(identity_of(std::nullopt), std::nullopt);
}

TEST(LcuRequest, IsABasicAuthorizedGetOnLoopback) {
    const platform::http::Request request = lcu_request({2999, "pw"}, "/lol-x");
    EXPECT_EQ(request.method, platform::http::Method::Get);
    EXPECT_EQ(request.url, "https://127.0.0.1:2999/lol-x");
    ASSERT_EQ(request.headers.size(), 1u);
    EXPECT_EQ(request.headers[0], platform::http::basic("riot", "pw"));
    // A loopback HTTPS request on the given port with one Basic header, a 1.5 s time-out and any
    // certificate accepted.
    EXPECT_EQ(request.timeout, std::chrono::milliseconds(1500));
    EXPECT_TRUE(request.accept_any_certificate);
}

}  // namespace
}  // namespace plinthora::lcu
