/*
 * Tests the readers for the leaderboard, history and stats replies, and history_page_count. Each
 * reader takes a JSON body and returns a result that either holds the record or holds an error
 * with a message. Entries are accepted as keyed objects or as positional arrays. In the array form
 * every position must be present, while the object form fills some keys with defaults or nullopt.
 * Numbers must be integers, required keys must be present, and trailing text makes the read fail.
 */
#include "ebs_client/page_records.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace plinthora::ebs_client {
namespace {

// Puts one streamer entry into an otherwise fixed body (no viewers, 3 channels, 12 channel
// predictions), so each case below differs only in that entry.
std::string leaderboard_with(const std::string& streamer) {
    return R"({"streamers":[)" + streamer +
           R"(],"viewers":[],"channels":3,)"
           R"("channel_predictions":12})";
}

TEST(LeaderboardRead, StreamerDefaultsAndNullableAvatar) {
    const auto r = read_leaderboard_response(leaderboard_with(
        R"({"rank":1,"name":"N","login":"n","predictions":10,"games":2,"is_you":true})"));
    ASSERT_TRUE(r.ok()) << r.error().message;
    // The object left out "winners" and "avatar", so the record holds 0 winners and no avatar,
    // while rank, name, login, predictions, games and is_you come from the keys.
    EXPECT_EQ(r->streamers.at(0), (LbStreamer{1, "N", "n", std::nullopt, 10, 0, 2, true}));
    EXPECT_EQ(r->channels, 3);
    EXPECT_EQ(r->channel_predictions, 12);

    const auto null_avatar = read_leaderboard_response(leaderboard_with(
        R"({"rank":1,"name":"N","login":"n","avatar":null,"predictions":1,"winners":1,)"
        R"("games":2,"is_you":false})"));
    ASSERT_TRUE(null_avatar.ok());
    EXPECT_EQ(null_avatar->streamers.at(0).avatar, std::nullopt);

    const auto with_avatar =
        read_leaderboard_response(leaderboard_with(R"([1,"N","n","https://a",1,1,2,false])"));
    ASSERT_TRUE(with_avatar.ok());
    EXPECT_EQ(with_avatar->streamers.at(0).avatar, std::optional<std::string>("https://a"));

    const auto no_is_you = read_leaderboard_response(
        leaderboard_with(R"({"rank":1,"name":"N","login":"n","predictions":1,"games":2})"));
    ASSERT_FALSE(no_is_you.ok());
    // A nested failure is reported with the outer key and the element index in front of the
    // missing key's name.
    EXPECT_EQ(no_is_you.error().message, R"("streamers": [0]: missing required key "is_you")");
    // In the array form `winners` cannot be left out: `games` and `is_you` follow it.
    EXPECT_FALSE(read_leaderboard_response(leaderboard_with(R"([1,"N","n",null,1,2,false])")).ok());
    // This array also has seven positions, with a number where the avatar string or null would be,
    // and it is rejected as well.
    EXPECT_FALSE(read_leaderboard_response(leaderboard_with(R"([1,"N","n",1,1,2,false])")).ok());
}

TEST(LeaderboardRead, ViewerArrayForm) {
    const auto r = read_leaderboard_response(
        R"({"streamers":[],"viewers":[["abcd1234",5,2]],"channels":0,"channel_predictions":0})");
    ASSERT_TRUE(r.ok());
    // A viewer array holds an id and two counts, taken in that order.
    EXPECT_EQ(r->viewers.at(0), (LbViewer{"abcd1234", 5, 2}));
    EXPECT_FALSE(read_leaderboard_response(R"({"streamers":[],"viewers":[["abcd",5]],"channels":0,)"
                                           R"("channel_predictions":0})")
                     .ok());
    // Without "channels" and "channel_predictions" the read fails, even though both lists are
    // valid.
    EXPECT_FALSE(read_leaderboard_response(R"({"streamers":[],"viewers":[]})").ok());
}

// A round carrying every key; created_at is a millisecond timestamp.
const std::string round_json =
    R"({"status":"completed","outcome":"KILL","champion":"Ahri","riot_id":"Me#1",)"
    R"("lane":"MID","team":"BLUE","predictors":9,"winners":4,"created_at":1700000000000})";

TEST(HistoryRead, RoundsAndScope) {
    const auto r = read_history_response(
        R"({"rows":[)" + round_json +
        R"(,{"status":"pending","outcome":null,"predictors":0,"created_at":1}],)"
        R"("games":2,"resolved":1,"voided":0,"total":21,"per_page":10,"page":1})");
    ASSERT_TRUE(r.ok()) << r.error().message;
    ASSERT_EQ(r->rows.size(), 2U);
    EXPECT_EQ(r->rows[0], (HistoryRound{"completed", "KILL", "Ahri", "Me#1", "MID", "BLUE", 9, 4,
                                        1700000000000}));
    // The pending row gave a null outcome and left out champion, riot_id, lane, team and winners,
    // so those fields are nullopt and winners is 0.
    EXPECT_EQ(r->rows[1], (HistoryRound{"pending", std::nullopt, std::nullopt, std::nullopt,
                                        std::nullopt, std::nullopt, 0, 0, 1}));
    // 21 rounds at 10 per page round up to 3 pages.
    EXPECT_EQ(history_page_count(r.value()), 3U);
}

TEST(HistoryRead, ArrayFormNeedsEveryPosition) {
    const std::string head = R"({"rows":[)";
    // This tail has no "page" key, and the reads below that succeed show that the history reply
    // does not need one.
    const std::string tail = R"(],"games":0,"resolved":0,"voided":0,"total":0,"per_page":1})";
    EXPECT_TRUE(
        read_history_response(head + R"(["canceled",null,null,null,null,null,0,0,5])" + tail).ok());
    EXPECT_FALSE(
        read_history_response(head + R"(["canceled",null,null,null,null,null,0,0])" + tail).ok());
    EXPECT_FALSE(
        read_history_response(head + R"(["canceled",null,null,null,null,null,0,0,5,1])" + tail)
            .ok());
    EXPECT_FALSE(
        read_history_response(head + R"({"status":null,"predictors":0,"created_at":0})" + tail)
            .ok());
    // A trailing comma before the closing bracket makes the whole body invalid.
    EXPECT_FALSE(read_history_response(head + round_json + "," + tail).ok());
}

// history_page_count always returns at least one page and rounds up. For example, 21/10 gives 3
// while 20/10 gives 2, and a negative total gives 1. A per_page below 1 behaves like one row per
// page, so 5 rows at -3 give 5 pages.
TEST(HistoryPageCount, BoundsAndRounding) {
    struct Case {
        std::int64_t total;
        std::int64_t per_page;
        std::uint64_t pages;
    };
    // The extremes check that rounding up cannot overflow: max rows at 2 per page give max/2 + 1
    // pages, and min/min still gives 1.
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    for (const Case& c : std::vector<Case>{
             {0, 0, 1},
             {21, 10, 3},
             {20, 10, 2},
             {1, 10, 1},
             {-5, 10, 1},
             {5, -3, 5},
             {max, 1, static_cast<std::uint64_t>(max)},
             {max, max, 1},
             {max, 2, static_cast<std::uint64_t>(max) / 2 + 1},
             {min, min, 1},
         }) {
        EXPECT_EQ(history_page_count(c.total, c.per_page), c.pages)
            << c.total << " / " << c.per_page;
    }
}

// Every key of the stats reply is required. Counts must be JSON integers and is_all must be a
// boolean, so a float, a number given as a string or a 1 for true each makes the read fail.
TEST(StatsRead, AllKeysRequiredAndIntegersOnly) {
    const std::string top =
        R"({"champion":"Ahri","outcome":"MIA","riot_id":null,"predictors":3,"created_at":7})";
    const std::string body =
        R"({"predictions":1,"predictions_prev":2,"games":3,"games_prev":4,"avg_predictors":5,)"
        R"("avg_predictors_prev":6,"completed":7,"canceled":8,"empty":9,"pattern_kill":10,)"
        R"("pattern_assist":11,"pattern_victim":12,"pattern_mia":13,"top":[)" +
        top + R"(],"daily":[0,5,-1],"is_all":true})";
    const auto r = read_stats_response(body);
    ASSERT_TRUE(r.ok()) << r.error().message;
    EXPECT_EQ(r->pattern_mia, 13);
    // Daily counts keep their order and may be negative.
    EXPECT_EQ(r->daily, (std::vector<std::int64_t>{0, 5, -1}));
    EXPECT_TRUE(r->is_all);
    // In the top game, a null riot_id and the left-out keys read as nullopt, and a left-out
    // "winners" reads as 0.
    EXPECT_EQ(r->top.at(0),
              (StatsTopGame{"Ahri", "MIA", std::nullopt, std::nullopt, std::nullopt, 3, 0, 7}));

    // Swaps the first occurrence of from in a copy of body; each call below passes a fragment that
    // appears in body.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string copy = body;
        copy.replace(copy.find(from), from.size(), to);
        return copy;
    };
    EXPECT_FALSE(
        read_stats_response(replaced(R"("avg_predictors":5)", R"("avg_predictors":2.5)")).ok());
    EXPECT_FALSE(read_stats_response(replaced(R"("daily":[0,5,-1])", R"("daily":[0,5.5])")).ok());
    EXPECT_FALSE(read_stats_response(replaced(R"("is_all":true)", R"("is_all":1)")).ok());
    EXPECT_FALSE(read_stats_response(replaced(R"("predictions":1)", R"("predictions":"1")")).ok());
    // Dropping the last key together with its comma keeps the JSON valid, so the only fault is the
    // missing key. A key missing at the top level is reported without a path prefix.
    const auto missing = read_stats_response(replaced(R"(,"is_all":true)", ""));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, R"(missing required key "is_all")");
    // Text after the closing brace makes the read fail.
    EXPECT_FALSE(read_stats_response(body + " x").ok());
}

}  // namespace
}  // namespace plinthora::ebs_client
