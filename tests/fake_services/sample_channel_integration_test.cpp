// The sandbox's backend over loopback, read with the program's own records: History serves the
// rows of the chosen filter ten a page with counts that agree, Stats and the Leaderboard agree
// with History, the periods differ, and the rounds the program plays (signed round events) turn
// up in all three.
#include "ebs_client/page_records.hpp"
#include "fakes/fake_backend.hpp"
#include "fakes/fake_web_sites.hpp"
#include "hooks/live_match/ingest.hpp"
#include "platform/http/http.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace plinthora::fakes {
namespace {

namespace http = platform::http;
using ebs_client::HistoryResponse;
using ebs_client::HistoryRound;
using ebs_client::LeaderboardResponse;
using ebs_client::StatsResponse;

// Milliseconds in a day, 86,400,000, the same unit as created_at.
constexpr std::int64_t day_ms = 24LL * 60 * 60 * 1000;

// Wall-clock time in milliseconds since the epoch, so it compares directly with created_at.
std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Each test gets its own FakeBackend, loaded with the sample channel in the constructor before any
// request is made.
class SampleChannelBackend : public ::testing::Test {
protected:
    SampleChannelBackend() { backend_.use_sample_channel(); }

    // Sends a GET request with a bearer session token. On a transport error it records the failure
    // and returns an empty Response, so the reader that follows fails too and the test goes on.
    http::Response get(const std::string& target) const {
        http::Request request;
        request.url = backend_.base_url() + target;
        request.headers = {http::bearer("fake-session-token")};
        request.timeout = std::chrono::milliseconds(4000);
        const http::Outcome outcome = http::perform(request);
        EXPECT_TRUE(outcome.ok());
        return outcome.ok() ? outcome.value() : http::Response{};
    }
    // Reads one page of one filter; if the read fails, it records the failure and returns an empty
    // HistoryResponse.
    HistoryResponse history(const std::string& filter, std::int64_t page) const {
        auto read = ebs_client::read_history_response(
            get("/v1/history?filter=" + filter + "&page=" + std::to_string(page)).body);
        EXPECT_TRUE(read);
        return read ? read.value() : HistoryResponse{};
    }
    // Every row of the filter, page after page until the page count.
    std::vector<HistoryRound> all_rows(const std::string& filter) const {
        std::vector<HistoryRound> rows;
        const HistoryResponse first = history(filter, 1);
        // Rounds up: 21 rows at 10 per page give (21 + 9) / 10 = 3 pages.
        const std::int64_t pages = (first.total + first.per_page - 1) / first.per_page;
        for (std::int64_t page = 1; page <= pages; ++page) {
            const HistoryResponse reply = history(filter, page);
            EXPECT_LE(reply.rows.size(), 10u);
            EXPECT_EQ(reply.total, first.total);
            rows.insert(rows.end(), reply.rows.begin(), reply.rows.end());
        }
        // The page after the last one must come back with no rows.
        EXPECT_TRUE(history(filter, pages + 1).rows.empty());
        return rows;
    }
    StatsResponse stats(const std::string& range) const {
        auto read = ebs_client::read_stats_response(get("/v1/stats?range=" + range).body);
        EXPECT_TRUE(read);
        return read ? read.value() : StatsResponse{};
    }
    LeaderboardResponse leaderboard() const {
        auto read = ebs_client::read_leaderboard_response(get("/v1/leaderboard").body);
        EXPECT_TRUE(read);
        return read ? read.value() : LeaderboardResponse{};
    }
    // A round event signed as the program signs it; the reply body.
    std::string post_event(const std::string& body) {
        const std::string timestamp = std::to_string(now_ms());
        const auto signature =
            hooks::live_match::sign_ingest_body(backend_.pairing_secret(), timestamp, body);
        EXPECT_TRUE(signature);
        http::Request request;
        request.method = http::Method::Post;
        request.url = backend_.base_url() + "/ingest";
        request.headers = {{"X-PL-Channel", backend_.pairing_channel()},
                           {"X-PL-Timestamp", timestamp},
                           {"X-PL-Signature", signature ? signature.value() : std::string()}};
        request.body = body;
        const http::Outcome outcome = http::perform(request);
        EXPECT_TRUE(outcome.ok() && outcome.value().status == 200);
        return outcome.ok() ? outcome.value().body : std::string();
    }

    // Holds the sample channel's data plus anything the tests post, and is shared by every helper
    // above.
    FakeBackend backend_;
};

TEST_F(SampleChannelBackend, HistoryServesTheChosenFilterTenAPageWithCountsThatAgree) {
    const HistoryResponse first = history("all", 1);
    EXPECT_EQ(first.per_page, 10);
    EXPECT_EQ(first.rows.size(), 10u);
    EXPECT_GT(first.total, 50);  // several pages
    // Under "all", the filtered total equals the channel's game count.
    EXPECT_EQ(first.total, first.games);

    const auto all = all_rows("all");
    ASSERT_EQ(static_cast<std::int64_t>(all.size()), first.games);
    for (std::size_t i = 1; i < all.size(); ++i) {
        EXPECT_GE(all[i - 1].created_at, all[i].created_at) << "newest first";
    }
    // Dated back from now, over months, none in the future.
    EXPECT_LT(all.front().created_at, now_ms());
    // The newest row is less than three days old and the oldest is more than 120 days old.
    EXPECT_GT(all.front().created_at, now_ms() - 3 * day_ms);
    EXPECT_LT(all.back().created_at, now_ms() - 120 * day_ms);

    // The resolved, voided and empty filters split the games. Each filter's total matches the
    // count from the "all" reply, and its rows carry only its one status.
    const struct {
        const char* filter;
        std::int64_t expected_total;
        std::set<std::string> statuses;
    } cases[] = {
        {"resolved", first.resolved, {"completed"}},
        {"voided", first.voided, {"canceled"}},
        {"empty", first.games - first.resolved - first.voided, {"empty"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        const auto rows = all_rows(c.filter);
        EXPECT_GT(rows.size(), 0u);
        EXPECT_EQ(static_cast<std::int64_t>(rows.size()), c.expected_total);
        EXPECT_EQ(history(c.filter, 1).total, c.expected_total);
        // The scope counts stay the channel's whatever the filter.
        EXPECT_EQ(history(c.filter, 1).games, first.games);
        for (const auto& row : rows) EXPECT_EQ(c.statuses.count(row.status), 1u) << row.status;
    }
}

TEST_F(SampleChannelBackend, StatsAndLeaderboardAgreeWithHistoryAndThePeriodsDiffer) {
    const HistoryResponse history_counts = history("all", 1);
    const auto rows = all_rows("all");
    const StatsResponse lifetime = stats("all");
    EXPECT_TRUE(lifetime.is_all);
    // Lifetime stats must match History's scope counts, and completed, canceled and empty must add
    // up to games.
    EXPECT_EQ(lifetime.games, history_counts.games);
    EXPECT_EQ(lifetime.completed, history_counts.resolved);
    EXPECT_EQ(lifetime.canceled, history_counts.voided);
    EXPECT_EQ(lifetime.completed + lifetime.canceled + lifetime.empty, lifetime.games);
    // Each completed round has exactly one pattern, so the four pattern counts add up to
    // completed.
    EXPECT_EQ(lifetime.pattern_kill + lifetime.pattern_assist + lifetime.pattern_victim +
                  lifetime.pattern_mia,
              lifetime.completed);
    // Sums predictors over every History row; Stats, the daily series and the Leaderboard must all
    // report this same total.
    const std::int64_t predictions =
        std::accumulate(rows.begin(), rows.end(), std::int64_t{0},
                        [](std::int64_t sum, const HistoryRound& r) { return sum + r.predictors; });
    EXPECT_EQ(lifetime.predictions, predictions);
    EXPECT_EQ(std::accumulate(lifetime.daily.begin(), lifetime.daily.end(), std::int64_t{0}),
              predictions);

    const LeaderboardResponse board = leaderboard();
    std::int64_t you = 0;
    for (const auto& streamer : board.streamers) {
        if (!streamer.is_you) continue;
        ++you;
        EXPECT_EQ(streamer.games, history_counts.games);
        EXPECT_EQ(streamer.predictions, predictions);
    }
    // Exactly one streamer is marked as you, and ranks run 1, 2, 3 and so on in list order.
    EXPECT_EQ(you, 1);
    EXPECT_EQ(board.channel_predictions, predictions);
    EXPECT_EQ(board.channels, static_cast<std::int64_t>(board.streamers.size()));
    for (std::size_t i = 0; i < board.streamers.size(); ++i) {
        EXPECT_EQ(board.streamers[i].rank, static_cast<std::int64_t>(i) + 1);
    }
    ASSERT_FALSE(board.viewers.empty());
    for (const auto& viewer : board.viewers) {
        // A viewer's right plus wrong answers can't exceed the number of resolved rounds.
        EXPECT_LE(viewer.correct + viewer.wrong, history_counts.resolved);
    }

    // Each period counts its own days, with the one before it as the previous period.
    std::int64_t shorter_games = 0;
    for (const auto& [range, days] :
         std::vector<std::pair<std::string, std::size_t>>{{"7d", 7}, {"30d", 30}, {"90d", 90}}) {
        SCOPED_TRACE(range);
        const StatsResponse period = stats(range);
        EXPECT_FALSE(period.is_all);
        EXPECT_EQ(period.daily.size(), days);
        std::int64_t games = 0;
        std::int64_t previous = 0;
        for (const auto& row : rows) {
            // Age in whole days, truncated, so a round 7.5 days old has age 7. For "7d" it falls
            // in the previous window, 7 to 13, and not in the current one, 0 to 6.
            const std::int64_t age = (now_ms() - row.created_at) / day_ms;
            if (age < static_cast<std::int64_t>(days)) ++games;
            if (age >= static_cast<std::int64_t>(days) &&
                age < 2 * static_cast<std::int64_t>(days)) {
                ++previous;
            }
        }
        EXPECT_EQ(period.games, games);
        EXPECT_EQ(period.games_prev, previous);
        // Each longer period holds strictly more games than the shorter one before it, and
        // lifetime holds more than 90 days.
        EXPECT_GT(period.games, shorter_games);
        EXPECT_LE(period.top.size(), 3u);
        shorter_games = period.games;
    }
    EXPECT_GT(lifetime.games, shorter_games);
}

TEST_F(SampleChannelBackend, EveryAcceptedRoundEventShowsInHistoryStatsAndLeaderboard) {
    const HistoryResponse before = history("all", 1);
    const StatsResponse week_before = stats("7d");
    // Registering the sandbox's pairing lets the backend accept the events signed below.
    backend_.add_paired_channel(backend_.pairing_channel(), backend_.pairing_secret());

    // The match start opens a row for the streamer's roster entry, with lane and team stored in
    // upper case ("mid" becomes "MID", "blue" becomes "BLUE").
    post_event(R"({"kind":"match_start","game_id":"g1a2b","roster":[)"
               R"({"riot_id":"Other#EUW","champion":"Zed","team":"red","lane":"mid","level":1,)"
               R"("kills":0,"deaths":0,"assists":0,"is_streamer":false},)"
               R"({"riot_id":"FakeStreamer#EUW","champion":"Ahri","team":"blue","lane":"mid",)"
               R"("level":1,"kills":0,"deaths":0,"assists":0,"is_streamer":true}]})");
    HistoryResponse opened = history("all", 1);
    EXPECT_EQ(opened.games, before.games + 1);
    ASSERT_FALSE(opened.rows.empty());
    EXPECT_EQ(opened.rows[0].champion, "Ahri");
    EXPECT_EQ(opened.rows[0].lane, "MID");
    EXPECT_EQ(opened.rows[0].team, "BLUE");
    EXPECT_EQ(opened.rows[0].riot_id, "FakeStreamer#EUW");
    EXPECT_GE(opened.rows[0].created_at, now_ms() - 60000);
    // A round still running has neither resolved nor voided status, so it is listed under "empty".
    EXPECT_EQ(history("empty", 1).rows[0], opened.rows[0]);  // running: neither resolved nor voided

    post_event(R"({"kind":"lock"})");
    // The first_blood reply is the resolve summary, and it must equal the predictors and winners
    // stored on the row.
    const std::string summary =
        post_event(R"({"kind":"first_blood","detail":{"outcome":"kill","killer":"FakeStreamer",)"
                   R"("victim":"Other","assisters":[]}})");
    post_event(R"({"kind":"game_end","game_id":"g1a2b"})");

    const HistoryResponse resolved = history("resolved", 1);
    ASSERT_FALSE(resolved.rows.empty());
    const HistoryRound& round = resolved.rows[0];
    EXPECT_EQ(round.status, "completed");
    EXPECT_EQ(round.outcome, "KILL");
    EXPECT_GT(round.predictors, 0);
    EXPECT_EQ(summary, R"({"predictors":)" + std::to_string(round.predictors) + R"(,"winners":)" +
                           std::to_string(round.winners) + "}");
    EXPECT_EQ(resolved.resolved, before.resolved + 1);
    EXPECT_EQ(resolved.games, before.games + 1);

    const StatsResponse week = stats("7d");
    EXPECT_EQ(week.games, week_before.games + 1);
    EXPECT_EQ(week.completed, week_before.completed + 1);
    EXPECT_EQ(week.pattern_kill, week_before.pattern_kill + 1);
    EXPECT_EQ(week.predictions, week_before.predictions + round.predictors);
    // The last daily entry is today, where this round's predictors are added.
    EXPECT_EQ(week.daily.back(), week_before.daily.back() + round.predictors);  // today
    for (const auto& streamer : leaderboard().streamers) {
        if (streamer.is_you) {
            EXPECT_EQ(streamer.games, before.games + 1);
        }
    }
}

// Events arriving without a match_start still produce a single row: lock, first blood and end
// resolve into one completed round.
TEST_F(SampleChannelBackend, ARoundWhoseOpeningCameBeforeTheSignInStillBecomesOneRow) {
    const HistoryResponse before = history("all", 1);
    backend_.add_paired_channel(backend_.pairing_channel(), backend_.pairing_secret());
    post_event(R"({"kind":"lock"})");
    post_event(R"({"kind":"first_blood","detail":{"outcome":"victim","killer":"Other",)"
               R"("victim":"FakeStreamer","assisters":[]}})");
    post_event(R"({"kind":"game_end","game_id":"g77"})");
    const HistoryResponse after = history("all", 1);
    EXPECT_EQ(after.games, before.games + 1);
    EXPECT_EQ(after.resolved, before.resolved + 1);
    ASSERT_FALSE(after.rows.empty());
    EXPECT_EQ(after.rows[0].status, "completed");
    EXPECT_EQ(after.rows[0].outcome, "VICTIM");

    // An end alone (signed in on the end screen) is a round without predictions.
    post_event(R"({"kind":"game_end","game_id":"g78"})");
    const HistoryResponse ended = history("all", 1);
    EXPECT_EQ(ended.games, before.games + 2);
    EXPECT_EQ(ended.rows[0].status, "empty");
}

// The web-site fake serves a version manifest and an SVG portrait for any champion name. "Kai'Sa",
// sent URL-encoded, shows KA and "Lee Sin" shows LS.
TEST(FakeWebSites, ServeAnUpToDateManifestAndAPortraitForAnyChampion) {
    const FakeWebSites sites;
    http::Request request;
    request.url = sites.origin() + "/version.json";
    request.timeout = std::chrono::milliseconds(4000);
    http::Outcome outcome = http::perform(request);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value().body, R"({"version":"0.1.0"})");

    request.url = sites.origin() + "/latest/champion/Kai%27Sa/square";
    outcome = http::perform(request);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value().status, 200);
    EXPECT_NE(outcome.value().body.find(">KA</text>"), std::string::npos);
    EXPECT_NE(portrait_svg("Lee Sin").find(">LS</text>"), std::string::npos);
}

}  // namespace
}  // namespace plinthora::fakes
