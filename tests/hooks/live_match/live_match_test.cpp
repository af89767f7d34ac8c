/*
 * Pins the pure helpers of the live-match hook: the round id made from a nanosecond clock, the
 * stream delay in milliseconds, the first-blood chat line with its chat shares, and the starting
 * value of each reactive field the page reads. Each test calls the function directly with literal
 * inputs, so no runtime, clock or fake is involved.
 */
#include "hooks/live_match/live_match.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace plinthora::hooks::live_match {
namespace {

TEST(NewGameId, IsTheNanosecondClockInLowercaseHex) {
    EXPECT_EQ(new_game_id(0), "g0");
    // A negative clock clamps to zero rather than printing a sign or wrapping.
    EXPECT_EQ(new_game_id(-5), "g0");
    EXPECT_EQ(new_game_id(1), "g1");
    // 1,000,000 is 0xf4240, so the id is "g" followed by lowercase hex with no leading zeros.
    EXPECT_EQ(new_game_id(1'000'000), "gf4240");
    // 1,700,000,000,000,123,456 ns = 0x17979cfe362be240
    EXPECT_EQ(new_game_id(1'700'000'000'000'123'456), "g17979cfe362be240");
    // The largest int64 gives sixteen hex digits, the widest id there can be.
    EXPECT_EQ(new_game_id(std::numeric_limits<std::int64_t>::max()), "g7fffffffffffffff");
}

TEST(StreamDelay, IsMinutesInMilliseconds) {
    // No delay set and zero minutes both give 0; each minute adds 60,000 ms.
    EXPECT_EQ(stream_delay_ms(std::nullopt), 0);
    EXPECT_EQ(stream_delay_ms(0u), 0);
    EXPECT_EQ(stream_delay_ms(1u), 60'000);
    EXPECT_EQ(stream_delay_ms(10u), 600'000);
}

// The Twitch user id is fixed, so only the display name varies between cases.
Session signed_in(std::string display) {
    Session session;
    session.twitch_user_id = "424242";
    session.profile.display = std::move(display);
    return session;
}

TEST(FirstBloodLine, NamesTheStreamerAndTheRole) {
    const auto session = signed_in("Kaya");
    EXPECT_EQ(first_blood_line(session, Outcome::Kill, std::nullopt),
              "⚔️ Plinthora — Streamer Kaya got FIRST BLOOD 🩸!");
    EXPECT_EQ(first_blood_line(session, Outcome::Assist, std::nullopt),
              "⚔️ Plinthora — Streamer Kaya assisted FIRST BLOOD 🩸!");
    EXPECT_EQ(first_blood_line(session, Outcome::Victim, std::nullopt),
              "⚔️ Plinthora — Streamer Kaya was FIRST BLOOD 🩸!");
    // An empty display name falls back to "The streamer", the same wording as having no session at
    // all.
    EXPECT_EQ(first_blood_line(signed_in(""), Outcome::Mia, std::nullopt),
              "⚔️ Plinthora — The streamer missed FIRST BLOOD 🩸!");
    EXPECT_EQ(first_blood_line(std::nullopt, Outcome::Kill, std::nullopt),
              "⚔️ Plinthora — The streamer got FIRST BLOOD 🩸!");
}

TEST(FirstBloodLine, SharesRoundHalfUpAndAreCappedWhenWinnersExceedPredictors) {
    struct Case {
        std::uint32_t predictors;
        std::uint32_t winners;
        const char* tail;
    };
    // Right is winners/predictors rounded half up, and wrong is its complement: 3 and 2 give 66.7%
    // → 67 and 33; 200 and 1 give 0.5% → 1; 201 and 1 give 0.497% → 0. Zero predictors drop the
    // tail, winners above predictors cap at 100%, and the uint32 maximums check that the
    // arithmetic does not overflow.
    const Case cases[] = {
        {0, 0, ""},
        {0, 5, ""},
        {3, 1, " 33% of chat called it right, 67% wrong."},
        {3, 2, " 67% of chat called it right, 33% wrong."},
        {8, 1, " 13% of chat called it right, 87% wrong."},  // 12.5 rounds up
        {200, 1, " 1% of chat called it right, 99% wrong."},
        {201, 1, " 0% of chat called it right, 100% wrong."},
        {4, 4, " 100% of chat called it right, 0% wrong."},
        {4, 9, " 100% of chat called it right, 0% wrong."},
        {1, 4'294'967'295u, " 100% of chat called it right, 0% wrong."},
        {4'294'967'295u, 4'294'967'295u, " 100% of chat called it right, 0% wrong."},
        {4'294'967'295u, 2'147'483'648u, " 50% of chat called it right, 50% wrong."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(first_blood_line(std::nullopt, Outcome::Kill,
                                   ebs_client::ResolveSummary{c.predictors, c.winners}),
                  std::string("⚔️ Plinthora — The streamer got FIRST BLOOD 🩸!") + c.tail)
            << c.predictors << " " << c.winners;
    }
}

// These are the values the page shows before any pass writes, such as "?" for unknown initials and
// an em-dash clock.
TEST(LiveMatchValues, StartWithTheirInitialValues) {
    const LiveMatchValues values;
    EXPECT_EQ(values.stage.peek(), MatchStage::OpenLeague);
    EXPECT_EQ(values.champion_name.peek(), "");
    EXPECT_EQ(values.champion_initials.peek(), "?");
    EXPECT_EQ(values.champion_icon_url.peek(), "");
    EXPECT_EQ(values.lane.peek(), Lane::Unknown);
    EXPECT_EQ(values.team.peek(), Team::Unknown);
    EXPECT_EQ(values.lobby_step.peek(), LobbyStep::None);
    EXPECT_EQ(values.game_clock.peek(), "—");
    EXPECT_EQ(values.countdown.peek(), "0:30");
    EXPECT_EQ(values.outcome.peek(), std::nullopt);
    EXPECT_EQ(values.identity.peek(), "");
}

}  // namespace
}  // namespace plinthora::hooks::live_match
