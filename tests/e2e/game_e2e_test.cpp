// A whole ranked game with the streamer signed in: the Live Match page through its cards, the
// five signed round events at the backend in order, and the three chat lines at Twitch; then the
// same game with a one-minute stream delay set on the Settings page, which holds back the lock
// and the result.
#include "e2e/machine.hpp"
#include "fakes/recorded_game.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace plinthora::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

const std::vector<std::string> round_kinds = {"match_start", "roster_update", "lock", "first_blood",
                                              "game_end"};

const std::string open_line =
    "🔮 Plinthora — Predict the streamer's First Blood role! KILL / ASSIST / VICTIM / MIA. Open "
    "the overlay and lock in your call before 0:30.";
const std::string locked_line = "🔒 Plinthora — Predictions closed. Watching for First Blood…";
// The fake backend answers every event with 12 predictors and 5 winners: 42 % right.
const std::string result_line =
    "⚔️ Plinthora — Streamer FakeStreamer got FIRST BLOOD 🩸! 42% of chat called it right, "
    "58% "
    "wrong.";

json body_of(const fakes::IngestCheck& check) {
    return json::parse(check.body, nullptr, false);
}

std::size_t count_kind(const fakes::FakeBackend& backend, const std::string& kind) {
    std::size_t n = 0;
    for (const auto& k : ingest_kinds(backend)) n += k == kind ? 1 : 0;
    return n;
}

void show_game_at(StandIns& stand_ins, double game_time) {
    stand_ins.live.set_game(fakes::recorded_ranked_game(game_time));
}

void end_game(StandIns& stand_ins) {
    stand_ins.live.set_reply({404, ""});
    stand_ins.league.set_phase("EndOfGame");
}

// Every event is signed with the paired secret over exactly the bytes sent, for the channel of
// the signed-in streamer, and all belong to one round.
void expect_one_signed_round(const fakes::FakeBackend& backend) {
    const auto checks = ingests(backend);
    std::string game_id;
    for (const auto& check : checks) {
        EXPECT_TRUE(check.valid) << check.problem << ": " << check.body;
        EXPECT_EQ(check.channel, "424242");
        const json body = body_of(check);
        if (body.contains("game_id")) {
            if (game_id.empty()) game_id = body["game_id"].get<std::string>();
            EXPECT_EQ(body["game_id"], game_id);
        }
    }
    EXPECT_EQ(game_id.rfind('g', 0), 0u) << game_id;
    EXPECT_EQ(backend.requests_to("/v1/pair").size(), 1u);
}

TEST(GameE2e, RankedGameMovesThePageThroughItsCardsAndSendsEveryRoundEventOnce) {
    Machine machine;
    StandIns stand_ins;
    Program program(machine, stand_ins);
    ASSERT_TRUE(sign_in_through_browser(program)) << program.output();
    ASSERT_TRUE(wait_for_card(program, "Client Detected"));
    EXPECT_TRUE(ingests(stand_ins.backend).empty());

    // Champion select of a ranked game opens the round, with no players yet.
    stand_ins.league.set_phase("ChampSelect");
    ASSERT_TRUE(wait_for_card(program, "Champ Select"));
    ASSERT_TRUE(becomes([&] { return chat_messages(stand_ins.helix).size(); }, 1u, 10s));
    ASSERT_EQ(ingest_kinds(stand_ins.backend), std::vector<std::string>{"match_start"});
    EXPECT_EQ(body_of(ingests(stand_ins.backend)[0])["roster"], json::array());

    // The game loads and runs: the first reading sends the ten players.
    stand_ins.league.set_phase("InProgress");
    show_game_at(stand_ins, 12.0);
    ASSERT_TRUE(wait_for_card(program, "Open Predictions"));
    EXPECT_TRUE(
        program.wait_for("document.querySelector('.lm__timer-digit').textContent", R"("0:18")"));
    EXPECT_TRUE(program.has_element(".lm__champ-row img.lm__champ-role-ic"));
    ASSERT_TRUE(becomes([&] { return count_kind(stand_ins.backend, "roster_update"); }, 1u));
    const json roster = body_of(ingests(stand_ins.backend)[1])["roster"];
    ASSERT_EQ(roster.size(), 10u);
    EXPECT_EQ(roster[2]["riot_id"], "FakeStreamer#EUW");
    EXPECT_EQ(roster[2]["lane"], "mid");
    EXPECT_EQ(roster[2]["is_streamer"], true);

    // 0:30 locks the predictions.
    show_game_at(stand_ins, 34.0);
    ASSERT_TRUE(wait_for_card(program, "Closed Predictions"));
    ASSERT_TRUE(becomes([&] { return count_kind(stand_ins.backend, "lock"); }, 1u));

    // The streamer takes First Blood.
    show_game_at(stand_ins, 101.0);
    ASSERT_TRUE(wait_for_card(program, "Resolved Predictions"));
    EXPECT_EQ(program.text_of(".lm__resolve-headline em"), "KILL");
    ASSERT_TRUE(becomes([&] { return chat_messages(stand_ins.helix).size(); }, 3u, 10s));

    // Later kills change nothing; the game ends and the client returns to its lobby.
    show_game_at(stand_ins, 400.0);
    std::this_thread::sleep_for(4s);
    end_game(stand_ins);
    ASSERT_TRUE(wait_for_card(program, "Client Detected"));
    ASSERT_TRUE(becomes([&] { return count_kind(stand_ins.backend, "game_end"); }, 1u));
    std::this_thread::sleep_for(3s);

    EXPECT_EQ(ingest_kinds(stand_ins.backend), round_kinds);
    expect_one_signed_round(stand_ins.backend);
    const json detail = body_of(ingests(stand_ins.backend)[3])["detail"];
    EXPECT_EQ(detail, json::parse(R"({"outcome":"kill","killer":"FakeStreamer","victim":"Shade",)"
                                  R"("assisters":["Canopy"]})"));

    EXPECT_EQ(chat_messages(stand_ins.helix),
              (std::vector<std::string>{open_line, locked_line, result_line}));
    for (const auto& post : stand_ins.helix.requests()) {
        EXPECT_EQ(post.header("Authorization"), "Bearer fake-access-token");
        EXPECT_EQ(post.header("Client-Id"), "plinthora-client-id");
        EXPECT_EQ(json::parse(post.body)["broadcaster_id"], "424242");
    }
    EXPECT_EQ(machine.stored_ingest_secret(), stand_ins.backend.pairing_secret());
}

TEST(GameE2e, OneMinuteStreamDelayHoldsBackTheLockAndTheResult) {
    Machine machine;
    StandIns stand_ins;
    Program program(machine, stand_ins);
    ASSERT_TRUE(sign_in_through_browser(program)) << program.output();

    // Settings: the stream delay's plus button, once.
    ASSERT_TRUE(program.click(".nav__tab:nth-child(6)"));
    ASSERT_TRUE(program.wait_for_element(".settings"));
    ASSERT_TRUE(program.wait_for_element(".settings__step[aria-label=increase]"));
    ASSERT_TRUE(program.click(".settings__step[aria-label=increase]"));
    ASSERT_TRUE(becomes(
        [&] {
            std::ifstream in(machine.app_folder() / "stream_delay.txt");
            std::string text;
            std::getline(in, text);
            return text;
        },
        "1"));
    ASSERT_TRUE(program.click(".nav__tab:nth-child(1)"));

    stand_ins.league.set_phase("ChampSelect");
    ASSERT_TRUE(wait_for_card(program, "Champ Select"));
    stand_ins.league.set_phase("InProgress");
    show_game_at(stand_ins, 12.0);
    ASSERT_TRUE(wait_for_card(program, "Open Predictions"));
    ASSERT_TRUE(becomes([&] { return count_kind(stand_ins.backend, "roster_update"); }, 1u));

    // 0:30 and the first kill come in one reading: the page shows the result at once, the
    // backend hears of neither until the minute has passed.
    const auto scheduled = Clock::now();
    show_game_at(stand_ins, 101.0);
    ASSERT_TRUE(wait_for_card(program, "Resolved Predictions"));
    const auto shown = Clock::now();
    EXPECT_LT(shown - scheduled, 5s);
    ASSERT_FALSE(becomes([&] { return ingest_kinds(stand_ins.backend).size() > 2; }, true, 55s))
        << ::testing::PrintToString(ingest_kinds(stand_ins.backend));
    ASSERT_TRUE(becomes(
        [&] { return count_kind(stand_ins.backend, "first_blood"); }, 1u,
        std::chrono::duration_cast<std::chrono::milliseconds>(scheduled + 70s - Clock::now())));
    const auto released = Clock::now();
    EXPECT_GE(released - scheduled, 60s);
    EXPECT_LE(released - shown, 65s);
    ASSERT_TRUE(becomes([&] { return chat_messages(stand_ins.helix).size(); }, 3u, 10s));

    end_game(stand_ins);
    ASSERT_TRUE(becomes([&] { return count_kind(stand_ins.backend, "game_end"); }, 1u, 10s));
    EXPECT_EQ(ingest_kinds(stand_ins.backend), round_kinds);
    expect_one_signed_round(stand_ins.backend);
    EXPECT_EQ(chat_messages(stand_ins.helix),
              (std::vector<std::string>{open_line, locked_line, result_line}));
}

}  // namespace
}  // namespace plinthora::e2e
