// The History page's element tree from its view: scope, pills, rows and day headers, the
// pagination, the round dialog and the skeleton.
#include "desktop_app/dashboard/history/history.hpp"

#include "hooks/history/history_view.hpp"
#include "html/query.hpp"
#include "reactive/component.hpp"
#include "reactive/root.hpp"
#include "reactive/runtime.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>

namespace plinthora::desktop_app::dashboard::history {
namespace {

using ebs_client::HistoryResponse;
using ebs_client::HistoryRound;

// Milliseconds since the epoch. With TZ pinned to UTC in SetUp, this formats as Nov 14, 2023 at
// 10:13 PM, which is what the dialog test expects.
constexpr std::int64_t nov_14_2023 = 1'700'000'000'000;
// One day in the same millisecond unit. Subtracting it from nov_14_2023 moves a round to the
// previous calendar day, so the rows test gets a second day header, Nov 13.
constexpr std::int64_t day_ms = 86'400'000;

// Every round gets 10 predictors and 7 winners, so a resolved row's shares read 70% right and 30%
// wrong. Only status, outcome and creation time vary between rounds.
HistoryRound round_of(std::string status, std::optional<std::string> outcome = std::nullopt,
                      std::int64_t created_at = nov_14_2023) {
    HistoryRound round;
    round.status = std::move(status);
    round.outcome = std::move(outcome);
    round.created_at = created_at;
    round.predictors = 10;
    round.winners = 7;
    return round;
}

// Each test renders through its own reactive root. The handler fields below record what clicks
// deliver, so tests check filters, opened and closes after dispatching.
class HistoryPage : public ::testing::Test {
protected:
    void SetUp() override {
        // Pins the process time zone before anything is formatted, so day headers and the dialog's
        // time read the same on any machine; tzset makes the C library reread TZ after setenv.
        setenv("TZ", "UTC", 1);
        tzset();
        // The portrait URLs in the rows test are this base followed by
        // /latest/champion/<name>/square.
        settings.champion_image_base = "https://images.test";
    }

    // The page for a reply (or none) as App builds it.
    html::Node page(const HistoryResponse* reply, std::optional<std::uint64_t> open_row = {},
                    std::uint64_t page_number = 1, bool loading = false) {
        // history_view derives rows, scope values, page count and the selected round from the
        // reply. A null reply gives zero scope values and a page count of 1, as the first test
        // shows.
        hooks::history::HistoryView view = hooks::history::history_view(
            reply, texts::history_texts(Language::En), "Streamer", open_row, settings);
        // The filter is fixed at 2, so the third pill is the active one in the pill test. on_prev
        // and on_next stay empty.
        return render(HistoryProps{
            .loading = loading,
            .texts = texts::history_texts(Language::En),
            .filter = 2,
            .rows = std::move(view.rows),
            .scope = std::move(view.scope),
            .page = page_number,
            .page_count = view.page_count,
            .selected = view.selected,
            .on_dialog_click = {},
            .on_filter = on_filter,
            .on_open_row = on_open_row,
            .on_close_row = on_close,
            .on_prev = {},
            .on_next = {},
        });
    }

    // Renders the page in a root of its own, which keeps its handlers alive.
    html::Node render(HistoryProps props) {
        // Replacing the root drops the previous one, so click() only reaches the handlers of the
        // latest render. The factory captures props by value so the root can rebuild the component
        // on its own.
        root = std::make_unique<reactive::Root>(
            runtime, [props] { return reactive::component(&History, props); },
            [this](const html::Node& tree) { last = tree; });
        // Renders once synchronously. The sink lambda copies the tree into last, which is what
        // gets returned.
        root->render_if_due();
        return last;
    }

    // ASSERT_TRUE only returns from this helper when the node has no click handler. Otherwise the
    // click goes to the current root, which calls the matching handler field.
    void click(const html::Node& node) {
        const auto id = html::handler_id(node, html::Event::Click);
        ASSERT_TRUE(id);
        root->dispatch(*id, "click", "");
    }

    // Collects the text content of every element carrying the class, in document order, so results
    // compare directly with the expected on-screen order.
    static std::vector<std::string> texts_of(const html::Node& tree, std::string_view cls) {
        std::vector<std::string> out;
        for (const auto& n : html::find_by_class(tree, cls)) out.push_back(html::text_content(n));
        return out;
    }

    reactive::Runtime runtime;
    std::unique_ptr<reactive::Root> root;
    html::Node last;
    platform::BuildSettings settings;
    // These fill in click order; closes counts close events.
    std::vector<std::uint64_t> filters, opened;
    int closes = 0;
    // The handlers are fields, so one id per fixture is reused across renders. This lets the
    // dialog test compare a node's handler id with on_close.id().
    reactive::Handler<std::uint64_t> on_filter =
        reactive::handler<std::uint64_t>([this](std::uint64_t i) { filters.push_back(i); });
    reactive::Handler<std::uint64_t> on_open_row =
        reactive::handler<std::uint64_t>([this](std::uint64_t i) { opened.push_back(i); });
    reactive::Handler<> on_close = reactive::handler([this] { ++closes; });
};

TEST_F(HistoryPage, WithoutAReplyTheScopeReadsZeroAndThePaginationOneOfOne) {
    // Row 0 is requested with no rows, so nothing is selected. Page 4 is shown as given even
    // though the count is 1.
    const html::Node tree = page(nullptr, 0, 4);
    EXPECT_EQ(texts_of(tree, "history__scope-k"),
              (std::vector<std::string>{"Games", "Resolved", "Voided"}));
    EXPECT_EQ(texts_of(tree, "history__scope-v"), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_TRUE(html::find_by_class(tree, "history__row").empty());
    EXPECT_EQ(texts_of(tree, "pagination__indicator"), std::vector<std::string>{"Page 4 of 1"});
    EXPECT_TRUE(html::find_by_class(tree, "history-detail").empty());  // row 0 does not exist
    const auto card = html::find_by_class(tree, "history__card");
    ASSERT_EQ(card.size(), 1u);
    // The card's data-label is present whenever the page is not loading; the skeleton test checks
    // that it is absent then.
    EXPECT_EQ(card[0].attribute("data-label"), "Match History");
}

TEST_F(HistoryPage, PillsFollowTheFilterAndClickWithTheirIndex) {
    const html::Node tree = page(nullptr);
    // Pills are clicked in order, and each delivers its own index whichever one is active.
    const auto pills = html::find_by_class(tree, "history__pill");
    ASSERT_EQ(pills.size(), 4u);
    EXPECT_EQ(texts_of(tree, "history__pill"),
              (std::vector<std::string>{"All", "Resolved", "Voided", "Empty"}));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(html::has_class(pills[i], "history__pill--active"), i == 2);
        click(pills[i]);
    }
    EXPECT_EQ(filters, (std::vector<std::uint64_t>{0, 1, 2, 3}));
}

// The cases trace the count. 25 at 10 per page rounds up to 3, and exactly 20 gives 2. A total of
// zero or below still gives 1. A per-page of zero or below reads as one per page, so 7 gives 7.
// The largest int64 total at one per page comes out exact.
TEST_F(HistoryPage, ThePageCountComesFromTheBoundedTotalAndPageSize) {
    const struct {
        std::int64_t total, per_page;
        const char* reads;
    } cases[] = {{25, 10, "Page 1 of 3"},
                 {0, 10, "Page 1 of 1"},
                 {-5, 10, "Page 1 of 1"},
                 {7, 0, "Page 1 of 7"},
                 {7, -3, "Page 1 of 7"},
                 {20, 10, "Page 1 of 2"},
                 {std::numeric_limits<std::int64_t>::max(), 1, "Page 1 of 9223372036854775807"}};
    for (const auto& c : cases) {
        // A fresh reply for each case, so only total and per_page vary and everything else stays
        // default.
        HistoryResponse reply;
        reply.total = c.total;
        reply.per_page = c.per_page;
        EXPECT_EQ(texts_of(page(&reply), "pagination__indicator"),
                  std::vector<std::string>{c.reads});
    }
}

TEST_F(HistoryPage, RowsShowTheirStatusAndGroupUnderDayHeaders) {
    HistoryResponse reply;
    // Scope values are grouped with commas, up to the int64 maximum. voided is left at its default
    // and reads 0.
    reply.games = 1234567;
    reply.resolved = std::numeric_limits<std::int64_t>::max();
    // Rounds are given newest first: two on Nov 14, one of them an hour earlier, and one a day
    // earlier. That yields two day headers over three rows.
    HistoryRound kill = round_of("completed", "KILL", nov_14_2023);
    kill.champion = "MissFortune";
    kill.lane = "BOT";
    kill.team = "BLUE";
    kill.riot_id = "Bot Lane#EUW";
    // A canceled round is shown as voided, with the tag REMAKE.
    HistoryRound voided = round_of("canceled", std::nullopt, nov_14_2023 - 3600000);
    voided.team = "PURPLE";
    // A pending round with no outcome reads as empty: tag EMPTY and no predictions.
    HistoryRound empty = round_of("pending", std::nullopt, nov_14_2023 - day_ms);
    reply.rows = {kill, voided, empty};
    const html::Node tree = page(&reply);

    EXPECT_EQ(texts_of(tree, "history__scope-v"),
              (std::vector<std::string>{"1,234,567", "9,223,372,036,854,775,807", "0"}));
    EXPECT_EQ(texts_of(tree, "history__day"),
              (std::vector<std::string>{"Nov 14, 2023", "Nov 13, 2023"}));
    const auto rows = html::find_by_class(tree, "history__row");
    ASSERT_EQ(rows.size(), 3u);
    // The status modifier follows the status: completed gives --resolved and canceled gives
    // --voided, both alongside --clickable.
    EXPECT_EQ(rows[0].attribute("class"),
              "history__row history__row--clickable history__row--resolved");
    EXPECT_EQ(rows[1].attribute("class"),
              "history__row history__row--clickable history__row--voided");
    EXPECT_EQ(texts_of(tree, "history__row-tag"),
              (std::vector<std::string>{"KILL", "REMAKE", "EMPTY"}));
    // The top line is the round's own id when it has one, otherwise the streamer name passed to
    // history_view.
    EXPECT_EQ(texts_of(tree, "history__top-line"),
              (std::vector<std::string>{"Bot Lane#EUW", "Streamer", "Streamer"}));

    // A resolved round: the accuracy label and both shares; the others "—" alone.
    EXPECT_EQ(texts_of(rows[0], "history__metric-label"),
              std::vector<std::string>{"Viewers' Accuracy"});
    EXPECT_EQ(texts_of(rows[0], "history__primary"),
              (std::vector<std::string>{"\u2713 70%", "\u2717 30%"}));
    for (std::size_t i : {1u, 2u}) {
        EXPECT_TRUE(html::find_by_class(rows[i], "history__metric-label").empty());
        EXPECT_EQ(texts_of(rows[i], "history__primary"), std::vector<std::string>{"\u2014"});
    }
    // The secondary line differs by kind: the predictor count for a resolved round, the same count
    // as voided for a canceled one, and a fixed text for an empty one.
    EXPECT_EQ(texts_of(tree, "history__secondary"),
              (std::vector<std::string>{"10 predictors", "10 voided", "No predictions"}));

    // Role icon and team chip; an unknown team keeps its chip with an empty class.
    const auto icons = html::find_by_class(rows[0], "history__role-ic");
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].attribute("alt"), "BOT");
    // The icon path contains the lane in lower case.
    EXPECT_NE(icons[0].attribute("src")->find("bot"), std::string::npos);
    EXPECT_EQ(texts_of(rows[0], "history__team--blue"), std::vector<std::string>{"BLUE TEAM"});
    const auto role1 = html::find_by_class(rows[1], "history__role")[0];
    ASSERT_EQ(role1.children().size(), 1u);
    // This round has a team but no lane, so its only child is the team chip, whose class attribute
    // is present but empty.
    EXPECT_EQ(role1.children()[0].attribute("class"), "");
    EXPECT_EQ(html::text_content(role1), "PURPLE TEAM");
    // The empty round has neither lane nor team, so its role cell has no children at all.
    EXPECT_TRUE(html::find_by_class(rows[2], "history__role")[0].children().empty());

    // The champion's portrait, or its initials as bare text.
    const auto portrait =
        html::find_by_tag(html::find_by_class(rows[0], "history__champ")[0], "img");
    ASSERT_EQ(portrait.size(), 1u);
    EXPECT_EQ(portrait[0].attribute("alt"), "MissFortune");
    EXPECT_EQ(portrait[0].attribute("src"),
              "https://images.test/latest/champion/MissFortune/square");
    // This round has no champion, so its initials text, and with it the cell, is empty.
    EXPECT_EQ(html::text_content(html::find_by_class(rows[1], "history__champ")[0]), "");

    // Every row is clickable whatever its kind, and each reports its index in the list.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        click(rows[i]);
    }
    EXPECT_EQ(opened, (std::vector<std::uint64_t>{0, 1, 2}));
}

TEST_F(HistoryPage, TheDialogShowsTheSelectedRoundOnlyWhileItIsOneOfTheRows) {
    HistoryResponse reply;
    // With three rows, index 3 is out of range and no dialog renders. The lowercase kill outcome
    // is used below as an unknown outcome.
    reply.rows = {round_of("completed", "KILL"), round_of("completed", "ASSIST"),
                  round_of("completed", "kill")};
    EXPECT_TRUE(html::find_by_class(page(&reply, 3), "history-detail").empty());

    // A fourth row makes index 3 valid. It is canceled, so the dialog shows the remake sentence
    // and the Voided status.
    reply.rows.push_back(round_of("canceled"));
    const html::Node fourth = page(&reply, 3);
    EXPECT_EQ(texts_of(fourth, "history-detail__line"),
              std::vector<std::string>{"Remake before 5:00 \u2014 no records changed."});
    EXPECT_EQ(texts_of(fourth, "history-detail__k"),
              (std::vector<std::string>{"Status", "When", "Predictors"}));
    // The time comes from nov_14_2023 in UTC. Predictors is the fixed 10 from round_of.
    EXPECT_EQ(texts_of(fourth, "history-detail__v"),
              (std::vector<std::string>{"Voided", "Nov 14, 2023 \u00b7 10:13 PM", "10"}));

    // An unknown outcome has no sentence: the dialog keeps its three lines.
    const html::Node third = page(&reply, 2);
    EXPECT_TRUE(html::find_by_class(third, "history-detail__line").empty());
    EXPECT_EQ(html::find_by_class(third, "history-detail__row").size(), 3u);

    // The backdrop and the close button close it; the box stops the click there.
    const auto backdrop = html::find_by_class(third, "history-detail__backdrop");
    ASSERT_EQ(backdrop.size(), 1u);
    // The backdrop uses the on_close field directly, so its id equals on_close.id().
    EXPECT_EQ(html::handler_id(backdrop[0], html::Event::Click), on_close.id());
    EXPECT_TRUE(html::stops(html::find_by_class(third, "history-detail")[0], html::Event::Click));
    const auto close = html::find_by_class(third, "history-detail__close");
    EXPECT_EQ(html::text_content(close[0]), "Close");
    EXPECT_EQ(html::handler_id(close[0], html::Event::Click), on_close.id());
}

TEST_F(HistoryPage, WhileLoadingOnlyTheSkeletonShows) {
    HistoryResponse reply;
    reply.rows = {round_of("completed", "KILL")};
    // Even with a row in the reply and row 0 selected, loading replaces the rows, the pagination
    // and the dialog.
    const html::Node tree = page(&reply, 0, 1, /*loading=*/true);
    EXPECT_EQ(html::find_by_class(tree, "skel--hist-scope").size(), 3u);
    EXPECT_EQ(html::find_by_class(tree, "skel--hist-pill").size(), 4u);
    // Six skeleton rows reuse the real row class, however many rows the reply holds.
    EXPECT_EQ(html::find_by_class(tree, "history__row").size(), 6u);
    for (const char* part : {"skel--hist-role", "skel--hist-champ", "skel--hist-line",
                             "skel--hist-primary", "skel--hist-secondary"}) {
        EXPECT_EQ(html::find_by_class(tree, part).size(), 6u) << part;
    }
    EXPECT_TRUE(html::find_by_class(tree, "pagination").empty());
    EXPECT_TRUE(html::find_by_class(tree, "history-detail__backdrop").empty());
    // The card element is still there while loading, but without its data-label.
    EXPECT_FALSE(html::find_by_class(tree, "history__card")[0].has_attribute("data-label"));
}

}  // namespace
}  // namespace plinthora::desktop_app::dashboard::history
