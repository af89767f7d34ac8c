/*
 * Runs the lcu operations against a fake client on loopback, found through its lockfile, and
 * checks both their answers and which requests reach the client. The fixture's run() drives one
 * task to its end within 5 s; probe(), ranked() and identity() each pass the current lockfile
 * candidates, so a lockfile changed mid-test is seen by the next call. The fake counts requests
 * per path and refused credentials, which the tests use to show what each operation asks for and
 * that failures give fallback answers rather than errors.
 */
#include "fakes/fake_league_client.hpp"
#include "lcu/lcu.hpp"
#include "reactive/runtime.hpp"
#include "support/main_loop.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace plinthora::lcu {
namespace {

using namespace std::chrono_literals;
using fakes::champ_select_json;

class LeagueClient : public ::testing::Test {
protected:
    // A task that does not end within 5 s records a failure and yields T{}, so the test carries on
    // with a default answer.
    template <class T>
    T run(reactive::Task<T> task) {
        std::optional<T> result = testing::run_task(std::move(task), 5s);
        EXPECT_TRUE(result.has_value()) << "the operation did not end";
        return result.value_or(T{});
    }
    ClientProbe probe() { return run(probe_client(client_.lockfile_candidates())); }
    bool ranked() { return run(is_ranked_solo_duo(client_.lockfile_candidates())); }
    std::optional<std::string> identity() {
        return run(summoner_identity(client_.lockfile_candidates()));
    }

    reactive::Runtime runtime_;
    fakes::FakeLeagueClient client_;
};

TEST_F(LeagueClient, ProbeReadsThePhase) {
    client_.set_phase("Lobby");
    EXPECT_EQ(probe(), ClientProbe{ProbePhase{GameflowPhase::Lobby}});
    client_.set_phase("EndOfGame");
    // A phase outside the known set reads as Other, and no champion-select request is made outside
    // that phase.
    EXPECT_EQ(probe(), ClientProbe{ProbePhase{GameflowPhase::Other}});
    EXPECT_EQ(client_.request_count(fakes::champ_select_path), 0u);
    EXPECT_EQ(client_.unauthorized_count(), 0u);
}

TEST_F(LeagueClient, ProbeSendsOnlyTheBasicAuthorization) {
    client_.set_phase("None");
    EXPECT_EQ(probe(), ClientProbe{ProbePhase{GameflowPhase::None}});
    const auto requests = client_.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, fakes::phase_path);
    std::vector<std::string> names;
    for (const auto& header : requests[0].headers) names.push_back(header.first);
    // Exactly these two headers in this order: nothing beyond the basic credential and the host.
    EXPECT_EQ(names, (std::vector<std::string>{"Authorization", "Host"}));
}

TEST_F(LeagueClient, ProbeInChampionSelectFindsTheOwnCell) {
    client_.set_phase("ChampSelect");
    // Local cell 3 matches the second entry, giving its role and champion, with one phase and one
    // champion-select request.
    client_.set_champ_select(champ_select_json(3, {{1, 64, "jungle"}, {3, 157, "middle"}}));
    EXPECT_EQ(probe(), (ClientProbe{ProbeChampSelect{"middle", 157}}));
    EXPECT_EQ(client_.request_count(fakes::phase_path), 1u);
    EXPECT_EQ(client_.request_count(fakes::champ_select_path), 1u);

    // No matching cell, a null team or a 404 all fall back to the bare ChampSelect phase.
    client_.set_champ_select(champ_select_json(9, {{1, 64, "jungle"}}));
    EXPECT_EQ(probe(), ClientProbe{ProbePhase{GameflowPhase::ChampSelect}});
    client_.set_reply(fakes::champ_select_path, 200, "{\"myTeam\":null}");
    EXPECT_EQ(probe(), ClientProbe{ProbePhase{GameflowPhase::ChampSelect}});
    client_.set_reply(fakes::champ_select_path, 404, "");
    EXPECT_EQ(probe(), ClientProbe{ProbePhase{GameflowPhase::ChampSelect}});
}

TEST_F(LeagueClient, ProbeWithoutALockfileFindsNoClient) {
    client_.set_phase("Lobby");
    client_.remove_lockfile();
    EXPECT_EQ(probe(), ClientProbe{ProbeNoClient{}});
    // No lockfile means no request at all.
    EXPECT_EQ(client_.request_count(), 0u);
    // The lockfile is read again for every operation.
    client_.write_lockfile(2);
    EXPECT_EQ(probe(), ClientProbe{ProbePhase{GameflowPhase::Lobby}});
}

TEST_F(LeagueClient, AWrongPasswordOrAFailedPhaseRequestGivesOther) {
    client_.set_phase("Lobby");
    // Same port but a wrong password: the client refuses it once, and the probe reports Other, not
    // a missing client.
    client_.write_lockfile_text("LeagueClient:1:" + std::to_string(client_.port()) + ":nope:https");
    EXPECT_EQ(probe(), ClientProbe{ProbePhase{GameflowPhase::Other}});
    EXPECT_EQ(client_.unauthorized_count(), 1u);

    client_.write_lockfile();
    // A failing status wins over a body that would read as Lobby.
    client_.set_reply(fakes::phase_path, 500, "\"Lobby\"");
    EXPECT_EQ(probe(), ClientProbe{ProbePhase{GameflowPhase::Other}});
}

TEST_F(LeagueClient, GarbageGivesAbsentAnswers) {
    client_.set_reply(fakes::phase_path, 200, "\x00\xFF<html>", "text/html");
    client_.set_reply(fakes::gameflow_session_path, 200, "{\"gameData\":{\"queue\":{\"id\":");
    client_.set_reply(fakes::summoner_path, 200, "[1,2,3]");
    // Broken bodies give Other, not ranked and no identity.
    EXPECT_EQ(probe(), ClientProbe{ProbePhase{GameflowPhase::Other}});
    EXPECT_FALSE(ranked());
    EXPECT_EQ(identity(), std::nullopt);
}

TEST_F(LeagueClient, RankedIsQueue420OnMap11) {
    client_.set_gameflow_session(fakes::gameflow_session_json(420, 11));
    EXPECT_TRUE(ranked());
    // Another queue, an empty session or a missing lockfile is not ranked.
    client_.set_gameflow_session(fakes::gameflow_session_json(440, 11));
    EXPECT_FALSE(ranked());
    client_.set_gameflow_session("{}");
    EXPECT_FALSE(ranked());
    client_.remove_lockfile();
    EXPECT_FALSE(ranked());
}

TEST_F(LeagueClient, SummonerIdentityJoinsNameAndTag) {
    client_.set_summoner(fakes::summoner_json("Streamer", "EUW"));
    EXPECT_EQ(identity(), "Streamer#EUW");
    // An empty tag leaves the bare name, while an empty name gives no identity at all.
    client_.set_summoner(fakes::summoner_json("Streamer", ""));
    EXPECT_EQ(identity(), "Streamer");
    client_.set_summoner(fakes::summoner_json("", "EUW"));
    EXPECT_EQ(identity(), std::nullopt);
    client_.remove_lockfile();
    EXPECT_EQ(identity(), std::nullopt);
}

TEST_F(LeagueClient, AHungClientCostsAtMostTheTimeOut) {
    client_.set_phase("Lobby");
    client_.set_hang(true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(probe(), ClientProbe{ProbePhase{GameflowPhase::Other}});
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // The probe waits out its one request's 1.5 s time-out from lcu_request, so the time falls
    // between 1400 and 2500 ms.
    EXPECT_GE(elapsed, 1400ms);
    EXPECT_LT(elapsed, 2500ms);
    client_.set_hang(false);
}

TEST_F(LeagueClient, AQuitClientWithAStaleLockfileAnswersAtOnce) {
    client_.set_phase("Lobby");
    client_.set_summoner(fakes::summoner_json("Streamer", "EUW"));
    // Connections are refused while the lockfile stays, so all three operations fail fast, under 1
    // s together, instead of waiting for the time-out.
    client_.refuse();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(probe(), ClientProbe{ProbePhase{GameflowPhase::Other}});
    EXPECT_EQ(identity(), std::nullopt);
    EXPECT_FALSE(ranked());
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
    client_.resume();
    // With the same lockfile, the next operation succeeds once the client answers again.
    EXPECT_EQ(identity(), "Streamer#EUW");
}

}  // namespace
}  // namespace plinthora::lcu
