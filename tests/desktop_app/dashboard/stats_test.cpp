// The Stats page from a stats reply: every figure of its view, the chart's bars and hover cells
// (the newest days, right-aligned, the last one today), and the cards' element trees.
#include "desktop_app/dashboard/stats/stats.hpp"

#include "hooks/stats/stats_view.hpp"
#include "html/query.hpp"
#include "reactive/component.hpp"
#include "reactive/root.hpp"
#include "reactive/runtime.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>

namespace plinthora::desktop_app::dashboard::stats {
namespace {

using ebs_client::StatsResponse;
using ebs_client::StatsTopGame;
using hooks::stats::chart_heights;
using hooks::stats::chart_labels;

// The largest count, used to show that no sum or scaling overflows.
constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
// The "today" that stats_view measures from. Top games created at this time read "today", and two
// days earlier reads "2 days ago".
constexpr std::int64_t now_ms = 1'700'000'000'000;

// Thirty zero heights, with the listed slots set. A slot listed twice keeps its last height.
std::array<std::uint32_t, 30> slots(
    std::initializer_list<std::pair<std::size_t, std::uint32_t>> set) {
    std::array<std::uint32_t, 30> out{};
    for (const auto& [slot, height] : set) out[slot] = height;
    return out;
}

// Days counting 1 up to count, so the value of each day equals its position and the newest is the
// busiest.
std::vector<std::int64_t> days(std::size_t count) {
    std::vector<std::int64_t> out(count);
    std::iota(out.begin(), out.end(), 1);  // 1 .. count, the newest the busiest
    return out;
}

// The expected heights follow one rule. Days above zero get value × 118 / busiest drawn day + 12,
// and other days get 0. For example, {5, 0, 10} fills slots 27 to 29 with 5·118/10+12 = 71, 0 and
// 130. Empty, all-zero and negative series draw nothing. In the 64-bit case, 1 gives 0+12 = 12 and
// int64_max/2 gives 58+12 = 70 without overflowing.
TEST(StatsChart, DrawsTheNewestDaysInTheLastSlotsScaledToTheBusiestDrawnDay) {
    const struct {
        const char* name;
        std::vector<std::int64_t> daily;
        std::array<std::uint32_t, 30> heights;
    } cases[] = {
        {"none", {}, {}},
        {"all zero", {0, 0, 0}, {}},
        {"negative", {-5, -1}, {}},
        {"three", {5, 0, 10}, slots({{27, 71}, {28, 0}, {29, 130}})},
        {"one day", {1}, slots({{29, 130}})},
        {"a week: today is the last slot", {10, 0, 0, 0, 0, 0, 5}, slots({{23, 130}, {29, 71}})},
        {"64-bit counts", {int64_max, 1, int64_max / 2}, slots({{27, 130}, {28, 12}, {29, 70}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chart_heights(c.daily), c.heights);
        EXPECT_EQ(chart_labels(c.daily).size(), c.daily.size());
    }

    // Ninety days: the last thirty are drawn, oldest of them first, the busiest at 130.
    const std::vector<std::int64_t> ninety = days(90);
    const auto heights = chart_heights(ninety);
    EXPECT_EQ(heights[29], 130u);
    // Slot 0 holds day 61, the oldest of the last thirty: 61·118/90 = 79, plus 12, gives 91.
    EXPECT_EQ(heights[0], 61 * 118 / 90 + 12u);
    const std::vector<std::string> labels = chart_labels(ninety);
    ASSERT_EQ(labels.size(), 30u);
    EXPECT_EQ(labels.front(), "61");
    EXPECT_EQ(labels.back(), "90");

    // An older busier day outside the drawn ones does not flatten them.
    std::vector<std::int64_t> spike(40, 10);
    spike[0] = 100000;
    EXPECT_EQ(chart_heights(spike)[29], 130u);
}

// page() mounts Stats in a fresh reactive Root on each call. The Root's render callback stores the
// tree in last, and render_if_due renders it once. root therefore always belongs to the latest
// page, which is where the range test dispatches its clicks.
class StatsPage : public ::testing::Test {
protected:
    // {5, 0, 10} as the daily series. Predictions rise from 1200 to 1520 (320/1200 ≈ 26.7%, shown
    // as 26%), games fall from 1300 to 1204 (96/1300 ≈ 7.4%, shown as 7%), and equal averages read
    // "even". Outcomes of 1/1/1 give 33.3% each, and kills 3 with assists 1 give 75% and 25%.
    StatsResponse typical() const {
        StatsResponse r;
        r.predictions = 1520;
        r.predictions_prev = 1200;
        r.games = 1204;
        r.games_prev = 1300;
        r.avg_predictors = 31;
        r.avg_predictors_prev = 31;
        r.completed = 1;
        r.canceled = 1;
        r.empty = 1;
        r.pattern_kill = 3;
        r.pattern_assist = 1;
        StatsTopGame first;
        first.champion = "Ahri";
        first.outcome = "KILL";
        first.lane = "MID";
        first.team = "BLUE";
        first.predictors = 10;
        first.winners = 7;
        first.created_at = now_ms;
        StatsTopGame second;
        second.team = "PURPLE";
        second.riot_id = "Smurf#NA1";
        second.created_at = now_ms - 2 * 86'400'000;
        StatsTopGame third;
        third.team = "RED";
        third.lane = "UTILITY";
        third.created_at = now_ms;
        r.top = {first, second, third};
        r.daily = {5, 0, 10};
        return r;
    }

    html::Node page(const StatsResponse* reply, std::uint64_t range = 2, bool loading = false) {
        // Set before stats_view runs, since the view is built from settings and the champion
        // portrait's image comes from this base.
        settings.champion_image_base = "https://images.test";
        const StatsProps props{
            .loading = loading,
            .texts = texts::stats_texts(Language::En),
            .range = range,
            .view = hooks::stats::stats_view(reply, range, texts::stats_texts(Language::En), now_ms,
                                             settings),
            .channel_name = "StreamerOne",
            .on_range = on_range,
        };
        // props is captured by value, so the component keeps its own copy after page() returns.
        root = std::make_unique<reactive::Root>(
            runtime, [props] { return reactive::component(&Stats, props); },
            [this](const html::Node& tree) { last = tree; });
        root->render_if_due();
        return last;
    }

    static std::vector<std::string> texts_of(const html::Node& tree, std::string_view cls) {
        std::vector<std::string> out;
        for (const auto& n : html::find_by_class(tree, cls)) out.push_back(html::text_content(n));
        return out;
    }
    // A node without the attribute yields "-", so nodes keep their place in the list.
    static std::vector<std::string> attributes_of(const html::Node& tree, std::string_view cls,
                                                  std::string_view name) {
        std::vector<std::string> out;
        for (const auto& n : html::find_by_class(tree, cls))
            out.push_back(n.attribute(name).value_or("-"));
        return out;
    }

    reactive::Runtime runtime;
    std::unique_ptr<reactive::Root> root;
    html::Node last;
    platform::BuildSettings settings;
    std::vector<std::uint64_t> ranges;
    // Records every range index a pill sends, in order.
    reactive::Handler<std::uint64_t> on_range =
        reactive::handler<std::uint64_t>([this](std::uint64_t i) { ranges.push_back(i); });
};

// With no reply every figure is zero, and no delta carries a trend class. Only the fourth hero
// delta shows a text. The 30 bars are drawn at height 0 with no hover cells, and the axis reads
// from "90D Ago" to "Today · 0".
TEST_F(StatsPage, WithoutAReplyEveryFigureReadsZero) {
    const html::Node tree = page(nullptr);
    EXPECT_EQ(texts_of(tree, "stats__hero-v"), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(texts_of(tree, "stats__hero-delta"),
              (std::vector<std::string>{"", "", "", "viewer data pending"}));
    EXPECT_EQ(attributes_of(tree, "stats__hero-delta", "class"),
              std::vector<std::string>(4, "stats__hero-delta"));
    EXPECT_EQ(texts_of(tree, "stats__outcome-v"), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(texts_of(tree, "stats__outcome-pct"), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(texts_of(tree, "stats__bucket-lbl"),
              (std::vector<std::string>{"KILL", "ASSIST", "VICTIM", "MIA"}));
    EXPECT_EQ(texts_of(tree, "stats__bucket-pct"), std::vector<std::string>(4, "0"));
    EXPECT_EQ(texts_of(tree, "stats__bucket-count"), std::vector<std::string>(4, ""));
    EXPECT_TRUE(html::find_by_class(tree, "stats__top-row").empty());
    EXPECT_EQ(attributes_of(tree, "stats__chart-bar", "height"), std::vector<std::string>(30, "0"));
    EXPECT_TRUE(html::find_by_class(tree, "stats__hovercell").empty());
    const auto axis = html::find_by_class(tree, "stats__axis")[0].children();
    ASSERT_EQ(axis.size(), 2u);
    EXPECT_EQ(html::text_content(axis[0]), "90D Ago");
    EXPECT_EQ(html::text_content(axis[1]), "Today \u00b7 0");
    EXPECT_EQ(texts_of(tree, "stats__em"),
              (std::vector<std::string>{"StreamerOne", "0 games", "0 games"}));
}

TEST_F(StatsPage, AReplyFillsTheFiguresSharesAndTrends) {
    StatsResponse reply = typical();
    const html::Node tree = page(&reply);
    EXPECT_EQ(texts_of(tree, "stats__hero-v"),
              (std::vector<std::string>{"1.5k", "1,204", "31", "0"}));
    EXPECT_EQ(texts_of(tree, "stats__hero-delta"),
              (std::vector<std::string>{"\u25b2 26% vs prev 90d", "\u25bc 7% vs prev 90d",
                                        "even vs prev 90d", "viewer data pending"}));
    EXPECT_EQ(
        attributes_of(tree, "stats__hero-delta", "class"),
        (std::vector<std::string>{"stats__hero-delta", "stats__hero-delta stats__hero-delta--down",
                                  "stats__hero-delta", "stats__hero-delta"}));
    EXPECT_EQ(texts_of(tree, "stats__outcome-pct"),
              (std::vector<std::string>{"33.3%", "33.3%", "33.3%"}));
    EXPECT_EQ(
        attributes_of(tree, "stats__outcome", "class"),
        (std::vector<std::string>{"stats__outcome stats__outcome--completed",
                                  "stats__outcome stats__outcome--canceled", "stats__outcome "}));
    EXPECT_EQ(texts_of(tree, "stats__bucket-pct"),
              (std::vector<std::string>{"75%", "25%", "0%", "0%"}));
    // Counts take "games" without singular form, as in "1 games".
    EXPECT_EQ(texts_of(tree, "stats__bucket-count"),
              (std::vector<std::string>{"3 games", "1 games", "0 games", "0 games"}));
    EXPECT_EQ(texts_of(tree, "stats__em"),
              (std::vector<std::string>{"StreamerOne", "1,204 games", "1,204 games"}));

    // The three days are the last three bars; the last bar is today; one tip per drawn day.
    const auto bars = html::find_by_class(tree, "stats__chart-bar");
    ASSERT_EQ(bars.size(), 30u);
    // Bars stand on a base at y 140, so y = 140 − height: 69 for 71, and 140 for an empty day. The
    // last slot sits at x 580.
    EXPECT_EQ(bars[27].attribute("height"), "71");
    EXPECT_EQ(bars[27].attribute("y"), "69");
    EXPECT_EQ(bars[28].attribute("height"), "0");
    EXPECT_EQ(bars[28].attribute("y"), "140");
    EXPECT_EQ(bars[29].attribute("height"), "130");
    EXPECT_EQ(bars[29].attribute("x"), "580");
    EXPECT_EQ(bars[0].attribute("height"), "0");
    EXPECT_EQ(bars[29].attribute("class"), "stats__chart-bar stats__chart-bar--today");
    EXPECT_EQ(html::find_by_class(tree, "stats__chart-bar--today").size(), 1u);
    // One tip per drawn day, three here, not thirty.
    EXPECT_EQ(texts_of(tree, "stats__bar-tip"), (std::vector<std::string>{"5", "0", "10"}));
    EXPECT_EQ(html::text_content(html::find_by_class(tree, "stats__axis")[0].children()[1]),
              "Today \u00b7 10");

    // Engagement placeholders.
    EXPECT_EQ(texts_of(tree, "stats__eng-value"), std::vector<std::string>(3, "0"));
    EXPECT_EQ(attributes_of(tree, "stats__progress-fill", "style"),
              std::vector<std::string>(3, "width: 0%;"));
}

TEST_F(StatsPage, NinetyDaysDrawTheLastThirtyWithTodayTheNinetieth) {
    StatsResponse reply = typical();
    reply.daily = days(90);
    // The newest day, 1999, is the busiest. It reads "1.9k" in the tip and on the axis, and its
    // bar is 130.
    reply.daily.back() = 1999;
    const html::Node tree = page(&reply);
    const auto tips = texts_of(tree, "stats__bar-tip");
    ASSERT_EQ(tips.size(), 30u);
    EXPECT_EQ(tips.front(), "61");
    EXPECT_EQ(tips.back(), "1.9k");
    EXPECT_EQ(html::text_content(html::find_by_class(tree, "stats__axis")[0].children()[1]),
              "Today \u00b7 1.9k");
    EXPECT_EQ(html::find_by_class(tree, "stats__chart-bar")[29].attribute("height"), "130");
}

TEST_F(StatsPage, ExtremeCountsNeitherOverflowNorBreakTheShares) {
    StatsResponse reply = typical();
    reply.predictions = reply.games = reply.avg_predictors = int64_max;
    reply.predictions_prev = 1;
    reply.completed = reply.canceled = reply.empty = int64_max;
    reply.pattern_kill = reply.pattern_assist = reply.pattern_victim = reply.pattern_mia =
        int64_max;
    reply.daily = {int64_max, int64_max};
    const html::Node tree = page(&reply, 3);
    // The full 64-bit count is shown with separators, not abbreviated.
    EXPECT_EQ(texts_of(tree, "stats__hero-v")[1], "9,223,372,036,854,775,807");
    for (const std::string& share : texts_of(tree, "stats__outcome-pct")) {
        EXPECT_EQ(share, "100.0%");  // each count of a total bounded to the 64-bit maximum
    }
    EXPECT_EQ(attributes_of(tree, "stats__chart-bar", "height").back(), "130");
}

// With range 3 and is_all set, the fourth pill is active, the axis starts at "Launch", and the
// first delta reads "lifetime". Clicking each pill in turn sends 0 to 3, so a pill's position is
// the range it sends. A range past the pills leaves the axis start empty and no pill active.
TEST_F(StatsPage, RangePillsAndTheAxisFollowTheRange) {
    StatsResponse reply = typical();
    reply.is_all = true;
    const html::Node tree = page(&reply, 3);
    EXPECT_EQ(texts_of(tree, "stats__pill"),
              (std::vector<std::string>{"7D", "30D", "90D", "All Time"}));
    EXPECT_EQ(attributes_of(tree, "stats__pill", "class"),
              (std::vector<std::string>{"stats__pill", "stats__pill", "stats__pill",
                                        "stats__pill stats__pill--active"}));
    EXPECT_EQ(html::text_content(html::find_by_class(tree, "stats__axis")[0].children()[0]),
              "Launch");
    EXPECT_EQ(texts_of(tree, "stats__hero-delta")[0], "lifetime");
    for (const auto& pill : html::find_by_class(tree, "stats__pill")) {
        root->dispatch(*html::handler_id(pill, html::Event::Click), "click", "");
    }
    EXPECT_EQ(ranges, (std::vector<std::uint64_t>{0, 1, 2, 3}));

    const html::Node beyond = page(&reply, 7);
    EXPECT_EQ(html::text_content(html::find_by_class(beyond, "stats__axis")[0].children()[0]), "");
    EXPECT_TRUE(html::find_by_class(beyond, "stats__pill--active").empty());
}

TEST_F(StatsPage, MostPredictedRowsMarkTheFirstAndColourTheTeams) {
    StatsResponse reply = typical();
    const html::Node tree = page(&reply);
    const auto rows = html::find_by_class(tree, "stats__top-row");
    ASSERT_EQ(rows.size(), 3u);
    // Only the first row is gold, and only it has an outcome, so the single tag is its KILL.
    EXPECT_EQ(rows[0].attribute("class"), "stats__top-row stats__top-row--gold");
    EXPECT_EQ(rows[1].attribute("class"), "stats__top-row");
    EXPECT_EQ(texts_of(tree, "stats__top-tag"), std::vector<std::string>{"KILL"});
    // BLUE maps to the blue class, while PURPLE and RED both take the red one.
    EXPECT_EQ(
        attributes_of(tree, "stats__team", "class"),
        (std::vector<std::string>{"stats__team stats__team--blue", "stats__team stats__team--red",
                                  "stats__team stats__team--red"}));
    EXPECT_EQ(texts_of(tree, "stats__team"),
              (std::vector<std::string>{"BLUE TEAM", "PURPLE TEAM", "RED TEAM"}));
    EXPECT_EQ(html::find_by_class(tree, "stats__role-ic").size(), 1u);  // "UTILITY" has none
    // The name shown is the champion, else the Riot ID, else empty. The second row has no
    // champion, so it has no portrait and an empty champion box.
    EXPECT_EQ(texts_of(tree, "stats__top-name"),
              (std::vector<std::string>{"Ahri", "Smurf#NA1", ""}));
    EXPECT_EQ(texts_of(tree, "stats__top-when"),
              (std::vector<std::string>{"today", "2 days ago", "today"}));
    const auto portrait = html::find_by_tag(html::find_by_class(rows[0], "stats__champ")[0], "img");
    ASSERT_EQ(portrait.size(), 1u);
    EXPECT_EQ(portrait[0].attribute("alt"), "Ahri");
    EXPECT_EQ(html::text_content(html::find_by_class(rows[1], "stats__champ")[0]), "");
    EXPECT_EQ(texts_of(rows[0], "stats__top-pct"),
              (std::vector<std::string>{"\u2713 70%", "\u2717 30%"}));
    EXPECT_EQ(texts_of(rows[0], "stats__top-count"), std::vector<std::string>{"10 predictors"});
}

// While loading, four pill skeletons and six cards stand in. Each card holds one lead skeleton and
// one block skeleton, and no real pill or hero figure is rendered.
TEST_F(StatsPage, WhileLoadingOnlyPlaceholdersShow) {
    StatsResponse reply = typical();
    const html::Node tree = page(&reply, 2, /*loading=*/true);
    EXPECT_EQ(html::find_by_class(tree, "skel--stats-pill").size(), 4u);
    EXPECT_EQ(html::find_by_class(tree, "stats__card").size(), 6u);
    EXPECT_EQ(html::find_by_class(tree, "skel--stats-lead").size(), 6u);
    EXPECT_EQ(html::find_by_class(tree, "skel--stats-block").size(), 6u);
    EXPECT_TRUE(html::find_by_class(tree, "stats__pill").empty());
    EXPECT_TRUE(html::find_by_class(tree, "stats__hero").empty());
}

}  // namespace
}  // namespace plinthora::desktop_app::dashboard::stats
