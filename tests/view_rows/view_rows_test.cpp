/*
 * Checks the builders that turn backend history, leaderboard and top-game records into display
 * strings. The cases cover share percentages with clamped counts, fallbacks for missing names,
 * teams and champions, day groups in the local time zone, compact counts and per-language word
 * tables. The fixture sets TZ to UTC before each test, so every date and time below reads in UTC
 * unless a test changes the zone.
 */
#include "view_rows/view_rows.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

namespace plinthora::view_rows {
namespace {

using ebs_client::HistoryRound;
using ebs_client::LbStreamer;
using ebs_client::LbViewer;
using ebs_client::StatsTopGame;

constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t nov_14_2023 = 1'700'000'000'000;  // 22:13 UTC
// 24 hours of 3,600,000 ms each; subtracting it from nov_14_2023 gives a time on Nov 13 in UTC.
constexpr std::int64_t ms_per_day = 86'400'000;

// Every expected word below comes from these English tables unless a test passes another language.
const texts::HistoryTexts& history_texts = texts::history_texts(Language::En);
const texts::LeaderboardTexts& leaderboard_texts = texts::leaderboard_texts(Language::En);
const texts::StatsTexts& top_game_texts = texts::stats_texts(Language::En);

// A fixed image base, so icon URLs read as this base plus /latest/champion/<name>/square in the
// expectations.
platform::BuildSettings test_settings() {
    platform::BuildSettings settings;
    settings.champion_image_base = "https://images.test";
    return settings;
}

// Only status and creation time are set; Riot ID, champion, team and counts keep their defaults,
// which the fallback tests rely on.
HistoryRound round_of(std::string status) {
    HistoryRound round;
    round.status = std::move(status);
    round.created_at = nov_14_2023;
    return round;
}

class ViewRows : public ::testing::Test {
protected:
    // setenv alone need not change how local time is read; tzset makes the new TZ take effect, and
    // doing it in SetUp undoes any zone an earlier test set.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }

    // fallback stands for the signed-in streamer's name, which shows when a round has no Riot ID.
    std::vector<HistoryRow> history(const std::vector<HistoryRound>& rounds,
                                    std::string_view fallback = "Streamer") const {
        return history_rows(rounds, history_texts, fallback, settings_);
    }
    // at(0) throws instead of reading past the end if no row comes back.
    HistoryRow one(const HistoryRound& round, std::string_view fallback = "Streamer") const {
        return history({round}, fallback).at(0);
    }

    platform::BuildSettings settings_ = test_settings();
};

TEST_F(ViewRows, CompletedRoundShowsItsAccuracyAndOutcome) {
    HistoryRound round = round_of("completed");
    round.outcome = "KILL";
    round.champion = "MissFortune";
    round.riot_id = "Player#EUW";
    round.lane = "BOT";
    round.team = "BLUE";
    round.predictors = 10;
    round.winners = 7;

    const HistoryRow row = one(round);
    EXPECT_EQ(row.status, HistoryStatus::Completed);
    EXPECT_EQ(row.row_class, "history__row--resolved");
    EXPECT_EQ(row.badge, "KILL");
    // 7 winners of 10 give 70% correct, and the wrong share is the rest, 30%.
    EXPECT_EQ(row.correct_pct, "\u2713 70%");
    EXPECT_EQ(row.wrong_pct, "\u2717 30%");
    EXPECT_EQ(row.predictors_label, "10 predictors");
    EXPECT_EQ(row.predictors, "10");
    EXPECT_EQ(row.status_label, "Completed");
    EXPECT_EQ(row.sentence, "The streamer drew First Blood.");
    // A one-word champion name gives its first two letters in uppercase; a two-word name gives one
    // letter per word, as Big Streamer gives BS later.
    EXPECT_EQ(row.initials, "MI");
    EXPECT_EQ(row.champion_icon_url, "https://images.test/latest/champion/MissFortune/square");
    EXPECT_EQ(row.champion, "MissFortune");
    EXPECT_EQ(row.lane, "BOT");
    EXPECT_EQ(row.role_icon, format::RoleIcon::Bot);
    EXPECT_EQ(row.date, "Nov 14, 2023");
    // 22:13 UTC reads on a 12-hour clock, after the date and a middle dot.
    EXPECT_EQ(row.when, "Nov 14, 2023 \u00B7 10:13 PM");
    EXPECT_EQ(row.player, "Player#EUW");
    EXPECT_EQ(row.team_class, "history__team history__team--blue");
    EXPECT_EQ(row.team_label, "BLUE TEAM");
    // The first dated row always opens a day group.
    EXPECT_TRUE(row.first_of_day);
}

TEST_F(ViewRows, StatusTextsMapExactly) {
    // Matching is exact and case-sensitive: only completed and the spelling canceled are known,
    // and every other text, including an empty one, makes an empty round.
    const std::pair<const char*, HistoryStatus> cases[] = {
        {"completed", HistoryStatus::Completed}, {"canceled", HistoryStatus::Voided},
        {"pending", HistoryStatus::Empty},       {"Completed", HistoryStatus::Empty},
        {"cancelled", HistoryStatus::Empty},     {"", HistoryStatus::Empty},
    };
    for (const auto& [status, expected] : cases) {
        EXPECT_EQ(one(round_of(status)).status, expected) << status;
    }
    EXPECT_EQ(one(round_of("canceled")).row_class, "history__row--voided");
    EXPECT_EQ(one(round_of("pending")).row_class, "history__row--empty");
}

TEST_F(ViewRows, AccuracyClampsCountsOutsideTheShareRange) {
    struct Case {
        std::int64_t predictors;
        std::int64_t winners;
        const char* correct;
        const char* wrong;
    };
    // Each count outside 0 to 4,294,967,295 reads as 0 for the share. With no predictors, any
    // winners give 100% and none give 0%, and more winners than predictors cap at 100%. Shares
    // round to the nearest percent and wrong is 100 minus correct, so 1 of 3 gives 33% and 67%.
    const Case cases[] = {
        {10, 7, "\u2713 70%", "\u2717 30%"},
        {0, 0, "\u2713 0%", "\u2717 100%"},
        {10, 12, "\u2713 100%", "\u2717 0%"},  // more winners than predictors
        {10, -3, "\u2713 0%", "\u2717 100%"},  // negative winners count as 0
        {-10, 3, "\u2713 100%", "\u2717 0%"},  // negative predictors count as 0
        {3, 1, "\u2713 33%", "\u2717 67%"},
        {3, 2, "\u2713 67%", "\u2717 33%"},
        {4'294'967'295, 4'294'967'295, "\u2713 100%", "\u2717 0%"},
        {4'294'967'296, 1, "\u2713 100%", "\u2717 0%"},  // above 32 bits counts as 0
        {10, 4'294'967'296, "\u2713 0%", "\u2717 100%"},
        {int64_max, int64_max, "\u2713 0%", "\u2717 100%"},
        {int64_min, int64_min, "\u2713 0%", "\u2717 100%"},
    };
    for (const auto& c : cases) {
        HistoryRound round = round_of("completed");
        round.predictors = c.predictors;
        round.winners = c.winners;
        const HistoryRow row = one(round);
        EXPECT_EQ(row.correct_pct, c.correct) << c.winners << " of " << c.predictors;
        EXPECT_EQ(row.wrong_pct, c.wrong) << c.winners << " of " << c.predictors;
    }
    // The label keeps the raw count, so even INT64_MIN prints in full with thousands commas while
    // its share counts it as 0.
    HistoryRound huge = round_of("completed");
    huge.predictors = int64_min;
    EXPECT_EQ(one(huge).predictors_label, "-9,223,372,036,854,775,808 predictors");
}

TEST_F(ViewRows, CompletedOutcomeIsComparedExactly) {
    // Only the four uppercase outcomes have sentences; other or missing outcomes give an empty
    // sentence, while the badge still shows the outcome text as it is.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {"KILL", "The streamer drew First Blood."},
        {"ASSIST", "The streamer assisted on First Blood."},
        {"VICTIM", "The streamer was First Blood."},
        {"MIA", "The streamer wasn't involved in First Blood."},
        {"kill", ""},
        {"FIRST", ""},
        {std::nullopt, ""},
    };
    for (const auto& [outcome, sentence] : cases) {
        HistoryRound round = round_of("completed");
        round.outcome = outcome;
        const HistoryRow row = one(round);
        EXPECT_EQ(row.sentence, sentence) << outcome.value_or("(none)");
        EXPECT_EQ(row.badge, outcome.value_or("")) << outcome.value_or("(none)");
    }
}

TEST_F(ViewRows, VoidedAndEmptyRoundsShowNoShares) {
    HistoryRound voided = round_of("canceled");
    voided.predictors = 1234;
    voided.winners = 700;
    voided.outcome = "KILL";
    const HistoryRow v = one(voided);
    // A voided round shows REMAKE whatever its outcome, a dash instead of shares, and its count
    // labelled as voided.
    EXPECT_EQ(v.badge, "REMAKE");
    EXPECT_EQ(v.correct_pct, "\u2014");
    EXPECT_EQ(v.wrong_pct, "");
    EXPECT_EQ(v.predictors_label, "1,234 voided");
    EXPECT_EQ(v.predictors, "1,234");
    EXPECT_EQ(v.status_label, "Voided");
    EXPECT_EQ(v.sentence, "Remake before 5:00 \u2014 no records changed.");

    // An empty round ignores both its count and its outcome, so 55 predictors still read as no
    // predictions.
    for (const std::int64_t predictors : {std::int64_t{0}, std::int64_t{55}}) {
        HistoryRound empty = round_of("pending");
        empty.predictors = predictors;
        empty.outcome = "KILL";
        const HistoryRow e = one(empty);
        EXPECT_EQ(e.badge, "EMPTY");
        EXPECT_EQ(e.correct_pct, "\u2014");
        EXPECT_EQ(e.wrong_pct, "");
        EXPECT_EQ(e.predictors_label, "No predictions");
        EXPECT_EQ(e.status_label, "Empty");
        EXPECT_EQ(e.sentence, "The prediction window closed with no predictions.");
    }
}

TEST_F(ViewRows, TeamChipsAndRoleIcons) {
    struct Case {
        std::optional<std::string> team;
        std::string_view team_class;
        const char* label;
    };
    // The class is set only for exactly BLUE or RED, but any non-empty team, even an unknown or
    // lowercase one, gets the TEAM suffix in its label.
    const Case cases[] = {
        {"BLUE", "history__team history__team--blue", "BLUE TEAM"},
        {"RED", "history__team history__team--red", "RED TEAM"},
        {"PURPLE", "", "PURPLE TEAM"},
        {"blue", "", "blue TEAM"},
        {"", "", ""},
        {std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        HistoryRound round = round_of("completed");
        round.team = c.team;
        const HistoryRow row = one(round);
        EXPECT_EQ(row.team_class, c.team_class) << c.team.value_or("(none)");
        EXPECT_EQ(row.team_label, c.label) << c.team.value_or("(none)");
    }

    HistoryRound lane = round_of("completed");
    lane.lane = "UTILITY";
    // UTILITY maps to no role icon yet keeps its lane text; a missing lane becomes an empty text.
    EXPECT_EQ(one(lane).role_icon, std::nullopt);
    EXPECT_EQ(one(lane).lane, "UTILITY");
    lane.lane = std::nullopt;
    EXPECT_EQ(one(lane).role_icon, std::nullopt);
    EXPECT_EQ(one(lane).lane, "");
}

TEST_F(ViewRows, PlayerFallsBackToTheSignedInStreamer) {
    HistoryRound round = round_of("completed");
    EXPECT_EQ(one(round, "Streamer").player, "Streamer");
    // An empty Riot ID counts as missing, so the fallback shows; an empty fallback leaves the
    // player empty.
    round.riot_id = "";
    EXPECT_EQ(one(round, "Streamer").player, "Streamer");
    EXPECT_EQ(one(round, "").player, "");  // signed out
    round.riot_id = "Someone#1";
    EXPECT_EQ(one(round, "Streamer").player, "Someone#1");
}

TEST_F(ViewRows, RoundWithoutChampionHasNoPortrait) {
    // round_of sets no champion, so the initials and the icon URL are empty too.
    const HistoryRow row = one(round_of("completed"));
    EXPECT_EQ(row.champion, "");
    EXPECT_EQ(row.initials, "");
    EXPECT_EQ(row.champion_icon_url, "");
}

TEST_F(ViewRows, DayGroupsOpenWhereTheDateChanges) {
    const auto dated = [](std::int64_t created_at) {
        HistoryRound round = round_of("completed");
        round.created_at = created_at;
        return round;
    };
    // Nov 14 twice, then Nov 13, then Nov 14 again (a new group: only the row above counts).
    const auto rows = history({dated(nov_14_2023), dated(nov_14_2023 - 3'600'000),
                               dated(nov_14_2023 - ms_per_day), dated(nov_14_2023)});
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].date, "Nov 13, 2023");
    EXPECT_TRUE(rows[0].first_of_day);
    // One hour earlier on the same UTC day stays in the group above.
    EXPECT_FALSE(rows[1].first_of_day);
    EXPECT_TRUE(rows[2].first_of_day);
    EXPECT_TRUE(rows[3].first_of_day);

    // A first row without a valid time opens no group; the next dated row does.
    const auto undated = history({dated(0), dated(-5), dated(nov_14_2023), dated(0)});
    ASSERT_EQ(undated.size(), 4u);
    // A zero time gives neither a date nor a time text.
    EXPECT_EQ(undated[0].date, "");
    EXPECT_EQ(undated[0].when, "");
    EXPECT_FALSE(undated[0].first_of_day);
    EXPECT_FALSE(undated[1].first_of_day);
    EXPECT_TRUE(undated[2].first_of_day);
    EXPECT_TRUE(undated[3].first_of_day);  // back to no date: differs from the row above

    EXPECT_TRUE(history({}).empty());
}

TEST_F(ViewRows, DayGroupsFollowTheLocalZone) {
    setenv("TZ", "Asia/Tokyo", 1);  // UTC+9: 22:13 UTC on Nov 14 is Nov 15 there
    tzset();
    // The next test's SetUp sets UTC again, so this zone stays within this test.
    HistoryRound late = round_of("completed");
    HistoryRound early = round_of("completed");
    early.created_at = nov_14_2023 - 2 * 3'600'000;  // 20:13 UTC, Nov 15 05:13 in Tokyo
    HistoryRound before = round_of("completed");
    before.created_at = nov_14_2023 - 14 * 3'600'000;  // 08:13 UTC, Nov 14 17:13 in Tokyo
    const auto rows = history({late, early, before});
    EXPECT_EQ(rows[0].date, "Nov 15, 2023");
    // 05:13 in Tokyo is still Nov 15, the same date as the row above, so no new group opens.
    EXPECT_FALSE(rows[1].first_of_day);
    EXPECT_EQ(rows[2].date, "Nov 14, 2023");
    EXPECT_TRUE(rows[2].first_of_day);
}

TEST_F(ViewRows, StreamerRows) {
    // 900 of 1,500 gives 60%, and 3,000,000 winners of 2,500,000 predictions cap at 100%.
    // Predictions print compactly, while games use thousands commas and the singular for one.
    const std::vector<LbStreamer> streamers = {
        {.rank = 1,
         .name = "Big Streamer",
         .login = "big",
         .avatar = "https://images.test/big.png",
         .predictions = 1500,
         .winners = 900,
         .games = 1,
         .is_you = true},
        {.rank = -2,
         .name = "ß",
         .login = "x",
         .avatar = std::nullopt,
         .predictions = 2'500'000,
         .winners = 3'000'000,
         .games = 1234,
         .is_you = false},
    };
    const auto rows = streamer_rows(streamers, leaderboard_texts);
    ASSERT_EQ(rows.size(), 2u);
    const LeaderboardRow expected_first{
        .rank = "1",
        .initials = "BS",
        .avatar_url = "https://images.test/big.png",
        .name = "Big Streamer",
        .games_label = "1 game",
        .correct_pct = "\u2713 60%",
        .wrong_pct = "\u2717 40%",
        .predictions_label = "1.5k predictions",
        .is_you = true,
    };
    EXPECT_EQ(rows[0], expected_first);
    // The rank prints as given, even when negative, and a missing avatar gives an empty URL.
    EXPECT_EQ(rows[1].rank, "-2");
    // The one-letter name ß still gives two initials, SS.
    EXPECT_EQ(rows[1].initials, "SS");
    EXPECT_EQ(rows[1].avatar_url, "");
    EXPECT_EQ(rows[1].games_label, "1,234 games");
    EXPECT_EQ(rows[1].correct_pct, "\u2713 100%");
    EXPECT_EQ(rows[1].predictions_label, "2.5M predictions");
    EXPECT_FALSE(rows[1].is_you);
}

TEST_F(ViewRows, ViewerRows) {
    // Viewers carry no rank, so it comes from their place in the list, counting from 1. Games and
    // predictions are correct plus wrong, so 3 + 1 gives 4 games and 75%.
    const std::vector<LbViewer> viewers = {
        {.uid = "abc", .correct = 3, .wrong = 1},
        {.uid = "", .correct = 0, .wrong = 0},
        {.uid = "user-12345678", .correct = 1, .wrong = 0},
        {.uid = "ид-ёжик", .correct = -4, .wrong = 2},
    };
    const auto rows = viewer_rows(viewers, leaderboard_texts);
    ASSERT_EQ(rows.size(), 4u);
    const LeaderboardRow expected_first{
        .rank = "1",
        .initials = "V",
        .avatar_url = "",
        .name = "Viewer abc",
        .games_label = "4 games",
        .correct_pct = "\u2713 75%",
        .wrong_pct = "\u2717 25%",
        .predictions_label = "4 predictions",
        .is_you = false,
    };
    EXPECT_EQ(rows[0], expected_first);
    // An empty uid shows a dash in place of an id.
    EXPECT_EQ(rows[1].name, "Viewer \u2014");
    EXPECT_EQ(rows[1].correct_pct, "\u2713 0%");
    EXPECT_EQ(rows[1].wrong_pct, "\u2717 100%");
    EXPECT_EQ(rows[2].rank, "3");
    // Only the last four characters of a longer uid show, so user-12345678 becomes 5678; a shorter
    // one like abc shows whole.
    EXPECT_EQ(rows[2].name, "Viewer 5678");
    EXPECT_EQ(rows[2].games_label, "1 game");
    // Characters, not bytes; a negative count is 0 for the share but kept in the counts.
    EXPECT_EQ(rows[3].name, "Viewer ёжик");
    EXPECT_EQ(rows[3].correct_pct, "\u2713 0%");
    EXPECT_EQ(rows[3].games_label, "-2 games");
}

TEST_F(ViewRows, ViewerCallCountsDoNotOverflow) {
    // Summing correct and wrong would pass the int64 range in the first two rows. The labels show
    // the sum held at the nearest limit, while max plus min gives exactly -1.
    const std::vector<LbViewer> viewers = {
        {.uid = "a", .correct = int64_max, .wrong = int64_max},
        {.uid = "b", .correct = int64_min, .wrong = -1},
        {.uid = "c", .correct = int64_max, .wrong = int64_min},
    };
    const auto rows = viewer_rows(viewers, leaderboard_texts);
    EXPECT_EQ(rows[0].predictions_label, "9,223,372,036,854,775,807 predictions");
    // Counts above 32 bits read as 0 for the share, so even this all-correct row shows 0%.
    EXPECT_EQ(rows[0].correct_pct, "\u2713 0%");
    EXPECT_EQ(rows[1].games_label, "-9,223,372,036,854,775,808 games");
    EXPECT_EQ(rows[2].games_label, "-1 games");
}

TEST_F(ViewRows, TopGameRows) {
    // The current time is passed in, so relative days are fixed: two days back reads 2 days ago,
    // one day back reads 1 day ago, and 5 ms ahead still reads today.
    const std::int64_t now = nov_14_2023;
    const std::vector<StatsTopGame> games = {
        {.champion = "Ahri",
         .outcome = "ASSIST",
         .riot_id = "Mid#NA1",
         .lane = "MID",
         .team = "RED",
         .predictors = 1'999,
         .winners = 1'000,
         .created_at = now - 2 * ms_per_day},
        {.champion = "Jarvan IV",
         .outcome = std::nullopt,
         .riot_id = "",
         .lane = std::nullopt,
         .team = std::nullopt,
         .predictors = 7,
         .winners = 9,
         .created_at = now + 5},
        {.champion = std::nullopt,
         .outcome = "kill",
         .riot_id = std::nullopt,
         .lane = "UTILITY",
         .team = "PURPLE",
         .predictors = 0,
         .winners = 0,
         .created_at = now - ms_per_day},
    };
    const auto rows = top_game_rows(games, now, top_game_texts, test_settings());
    ASSERT_EQ(rows.size(), 3u);
    // 1,999 truncates to 1.9k rather than rounding to 2k, and 1,000 of 1,999 rounds to 50%.
    const TopGameRow expected_first{
        .initials = "AH",
        .champion_icon_url = "https://images.test/latest/champion/Ahri/square",
        .name = "Mid#NA1",
        .outcome = "ASSIST",
        .lane = "MID",
        .team = "RED",
        .when = "2 days ago",
        .correct_pct = "\u2713 50%",
        .wrong_pct = "\u2717 50%",
        .predictors_label = "1.9k predictors",
        .highlight = true,
    };
    EXPECT_EQ(rows[0], expected_first);
    EXPECT_EQ(rows[1].name, "Jarvan IV");  // empty Riot ID: named by the champion
    EXPECT_EQ(rows[1].initials, "JI");
    EXPECT_EQ(rows[1].when, "today");
    EXPECT_EQ(rows[1].outcome, "");
    EXPECT_EQ(rows[1].correct_pct, "\u2713 100%");
    EXPECT_EQ(rows[1].predictors_label, "7 predictors");
    // Only the first row carries highlight in this list.
    EXPECT_FALSE(rows[1].highlight);
    // With neither Riot ID nor champion, the name is empty, as are the portrait fields.
    EXPECT_EQ(rows[2].name, "");
    EXPECT_EQ(rows[2].champion_icon_url, "");
    EXPECT_EQ(rows[2].when, "1 day ago");
    // Outcome, lane and team are copied as they are, with no mapping or case check.
    EXPECT_EQ(rows[2].outcome, "kill");
    EXPECT_EQ(rows[2].lane, "UTILITY");
    EXPECT_EQ(rows[2].team, "PURPLE");
    EXPECT_FALSE(rows[2].highlight);

    EXPECT_TRUE(top_game_rows({}, now, top_game_texts, test_settings()).empty());
}

TEST_F(ViewRows, WordsComeFromTheTableOfTheLanguage) {
    HistoryRound empty = round_of("pending");
    HistoryRound voided = round_of("canceled");
    voided.predictors = 2;
    const auto history =
        history_rows(std::vector{empty, voided}, texts::history_texts(Language::De), "", settings_);
    // The empty badge is read from the German table that was passed in.
    EXPECT_EQ(history[0].badge, "LEER");
    EXPECT_EQ(history[1].badge, "REMAKE");       // the same in every language
    EXPECT_EQ(history[1].date, "Nov 14, 2023");  // dates stay English

    const auto viewers =
        viewer_rows(std::vector<LbViewer>{{.uid = "abc", .correct = 1, .wrong = 0}},
                    texts::leaderboard_texts(Language::De));
    EXPECT_EQ(viewers[0].name, "Zuschauer abc");
    // The games label takes its singular from the same table.
    EXPECT_EQ(viewers[0].games_label, "1 Spiel");
}

TEST_F(ViewRows, DefaultOverloadsUseTheBuiltInImageService) {
    HistoryRound round = round_of("completed");
    round.champion = "Ahri";
    StatsTopGame game;
    game.champion = "Ahri";
    // Without a settings argument, both builders read the image base from
    // platform::build_settings().
    const std::string expected =
        platform::build_settings().champion_image_base + "/latest/champion/Ahri/square";
    EXPECT_EQ(history_rows(std::vector{round}, history_texts, "").at(0).champion_icon_url,
              expected);
    EXPECT_EQ(top_game_rows(std::vector{game}, 0, top_game_texts).at(0).champion_icon_url,
              expected);
}

TEST_F(ViewRows, CompactCountsKeepOrderAndLength) {
    EXPECT_TRUE(compact_counts({}).empty());
    // Gives one string per input, in order. Counts below 1,000 print plainly, negatives included;
    // 1,000 prints as 1k with no .0; one decimal is kept by truncation, so 1,550 gives 1.5k.
    const std::vector<std::int64_t> daily = {0, 999, 1000, 1'550, 2'500'000, -3, int64_max};
    // M is the largest unit: INT64_MAX is 9,223,372,036,854.775807 million, truncated to one
    // decimal and printed without commas.
    const std::vector<std::string> expected = {
        "0", "999", "1k", "1.5k", "2.5M", "-3", "9223372036854.7M"};
    EXPECT_EQ(compact_counts(daily), expected);
}

}  // namespace
}  // namespace plinthora::view_rows
