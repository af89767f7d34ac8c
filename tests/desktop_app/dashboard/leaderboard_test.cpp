// The Leaderboard page's element tree: the two tabs, the card of the chosen ranking with its
// subtitle emphasis, scope cells and rows, the count of ten-row pages, and the skeleton.
#include "desktop_app/dashboard/leaderboard/leaderboard.hpp"

#include "desktop_app/dashboard/leaderboard/list.hpp"
#include "hooks/leaderboard/leaderboard_view.hpp"
#include "html/query.hpp"
#include "reactive/component.hpp"
#include "reactive/root.hpp"
#include "reactive/runtime.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace plinthora::desktop_app::dashboard::leaderboard {
namespace {

using ebs_client::LbStreamer;
using ebs_client::LbViewer;
using ebs_client::LeaderboardResponse;

// Builds a reply with the given counts. Streamers are ranked from 1, each with 1500 predictions
// and 750 winners, which is 50% either way. The first has one game and an avatar, and the second
// is marked as the viewer's own. Viewers are all 3 right and 1 wrong. The channel figures are
// fixed.
LeaderboardResponse reply_with(int streamers, int viewers) {
    LeaderboardResponse reply;
    for (int i = 0; i < streamers; ++i) {
        LbStreamer row;
        row.rank = i + 1;
        row.name = "Streamer Number" + std::to_string(i + 1);
        row.predictions = 1500;
        row.winners = 750;
        // One game for the first row checks the singular "1 game" against "12 games".
        row.games = i == 0 ? 1 : 12;
        row.is_you = i == 1;
        if (i == 0) row.avatar = "https://avatars.test/one.png";
        reply.streamers.push_back(row);
    }
    for (int i = 0; i < viewers; ++i) {
        reply.viewers.push_back(
            LbViewer{.uid = "uid-" + std::to_string(i), .correct = 3, .wrong = 1});
    }
    // These feed the scope cells: 12,345 channels on the streamer tab and 2.5M predictions on the
    // channel tab.
    reply.channels = 12345;
    reply.channel_predictions = 2'500'000;
    return reply;
}

class LeaderboardPage : public ::testing::Test {
protected:
    // The list is built from the reply, the loading flag, the tab and the language's texts. It is
    // handed over with on_tab as the page's only props.
    html::Node page(const LeaderboardResponse* reply, std::uint64_t tab, bool loading = false,
                    Language language = Language::En) {
        const LeaderboardProps props{
            .list = hooks::leaderboard::leaderboard_list(reply, loading, tab,
                                                         texts::leaderboard_texts(language)),
            .on_tab = on_tab,
        };
        // Replacing the root drops the previous one, so dispatches go to the latest render's
        // handlers.
        root = std::make_unique<reactive::Root>(
            runtime, [props] { return reactive::component(&Leaderboard, props); },
            [this](const html::Node& tree) { last = tree; });
        root->render_if_due();
        return last;
    }

    static std::vector<std::string> texts_of(const html::Node& tree, std::string_view cls) {
        std::vector<std::string> out;
        for (const auto& n : html::find_by_class(tree, cls)) out.push_back(html::text_content(n));
        return out;
    }

    reactive::Runtime runtime;
    std::unique_ptr<reactive::Root> root;
    html::Node last;
    std::vector<std::uint64_t> tabs;
    // Records tab indexes in click order.
    reactive::Handler<std::uint64_t> on_tab =
        reactive::handler<std::uint64_t>([this](std::uint64_t i) { tabs.push_back(i); });
};

TEST_F(LeaderboardPage, EachTabShowsItsSetAndAnyOtherTabTheChannelWithNeitherActive) {
    const LeaderboardResponse reply = reply_with(2, 2);
    // Tab 2 falls back to the channel content, but neither button is active for it.
    const struct {
        std::uint64_t tab;
        const char* label;
        const char* title;
        const char* before;
        const char* emphasis;
        const char* after;
        bool streamers_active;
        bool channel_active;
    } cases[] = {
        {0, "Global Streamers", "Top Streamers", "Ranked by ", "total predictions",
         " across all seasons", true, false},
        {1, "Channel", "Top Viewers", "Ranked by ", "accuracy", " \u2014 more games breaks ties",
         false, true},
        {2, "Channel", "Top Viewers", "Ranked by ", "accuracy", " \u2014 more games breaks ties",
         false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        const html::Node tree = page(&reply, c.tab);
        const auto card = html::find_by_class(tree, "lb__card");
        ASSERT_EQ(card.size(), 1u);
        EXPECT_EQ(card[0].attribute("data-label"), c.label);
        EXPECT_EQ(texts_of(tree, "lb__title"), std::vector<std::string>{c.title});
        // The subtitle is split into three children around the emphasized phrase. The middle child
        // carries lb__sub-em.
        const auto sub = html::find_by_class(tree, "lb__sub")[0];
        ASSERT_EQ(sub.children().size(), 3u);
        EXPECT_EQ(html::text_content(sub.children()[0]), c.before);
        EXPECT_TRUE(html::has_class(sub.children()[1], "lb__sub-em"));
        EXPECT_EQ(html::text_content(sub.children()[1]), c.emphasis);
        EXPECT_EQ(html::text_content(sub.children()[2]), c.after);
        const auto tab_buttons = html::find_by_class(tree, "lb__tab");
        ASSERT_EQ(tab_buttons.size(), 2u);
        EXPECT_EQ(html::has_class(tab_buttons[0], "lb__tab--active"), c.streamers_active);
        EXPECT_EQ(html::has_class(tab_buttons[1], "lb__tab--active"), c.channel_active);
    }
    // On a fresh tree, each button dispatches its own index, 0 then 1, whichever tab is shown.
    const html::Node tree = page(&reply, 0);
    for (const auto& button : html::find_by_class(tree, "lb__tab")) {
        root->dispatch(*html::handler_id(button, html::Event::Click), "click", "");
    }
    EXPECT_EQ(tabs, (std::vector<std::uint64_t>{0, 1}));
    EXPECT_EQ(texts_of(tree, "lb__tab"), (std::vector<std::string>{"Streamers", "Channel"}));
}

TEST_F(LeaderboardPage, ASubtitleWithoutItsEmphasisKeepsItWholeAndPutsTheEmphasisAfter) {
    // The match takes the first occurrence, so the later "accuracy" stays in after.
    const SubtitleParts found = split_subtitle("Ranked by accuracy, accuracy first", "accuracy");
    EXPECT_EQ(found.before, "Ranked by ");
    EXPECT_EQ(found.after, ", accuracy first");
    // When the emphasis is absent, the whole subtitle goes to before and after is empty.
    const SubtitleParts missing = split_subtitle("Sortiert nach Trefferquote", "Genauigkeit");
    EXPECT_EQ(missing.before, "Sortiert nach Trefferquote");
    EXPECT_EQ(missing.after, "");
    // The match is case-sensitive, so "Accuracy" does not match and the text stays whole.
    const SubtitleParts case_differs = split_subtitle("Ranked by Accuracy", "accuracy");
    EXPECT_EQ(case_differs.before, "Ranked by Accuracy");
}

TEST_F(LeaderboardPage, WithoutAReplyBothTabsShowTheirZeroScopes) {
    // With no reply, the streamer tab's tracked count and both channel figures read 0, and the
    // indicator reads page 1 of 1.
    const html::Node streamers = page(nullptr, 0);
    EXPECT_EQ(texts_of(streamers, "lb__scope-k"), (std::vector<std::string>{"Scope", "Tracked"}));
    EXPECT_EQ(texts_of(streamers, "lb__scope-v"), (std::vector<std::string>{"All Time", "0"}));
    EXPECT_TRUE(html::find_by_class(streamers, "lb__row").empty());
    EXPECT_EQ(texts_of(streamers, "pagination__indicator"),
              std::vector<std::string>{"Page 1 of 1"});
    const html::Node channel = page(nullptr, 1);
    EXPECT_EQ(texts_of(channel, "lb__scope-k"),
              (std::vector<std::string>{"Channel Predictions", "Viewers Participated"}));
    EXPECT_EQ(texts_of(channel, "lb__scope-v"), (std::vector<std::string>{"0", "0"}));
}

TEST_F(LeaderboardPage, EveryRowIsListedAndThePaginationOnlyCountsTenRowPages) {
    const struct {
        int rows;
        const char* reads;
    } cases[] = {{25, "Page 1 of 3"}, {10, "Page 1 of 1"}, {11, "Page 1 of 2"}, {0, "Page 1 of 1"}};
    for (const auto& c : cases) {
        const LeaderboardResponse reply = reply_with(c.rows, 0);
        const html::Node tree = page(&reply, 0);
        EXPECT_EQ(html::find_by_class(tree, "lb__row").size(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(texts_of(tree, "pagination__indicator"), std::vector<std::string>{c.reads});
        // The pagination buttons carry no click handler and have the disabled attribute, whatever
        // the count.
        for (const auto& button : html::find_by_class(tree, "pagination__btn")) {
            EXPECT_FALSE(html::handler_id(button, html::Event::Click));
            EXPECT_TRUE(button.has_attribute("disabled")) << c.reads;  // no live look either
        }
    }
    const LeaderboardResponse big = reply_with(25, 0);
    // The tracked count is the reply's channels, grouped and followed by the channel noun.
    EXPECT_EQ(texts_of(page(&big, 0), "lb__scope-v"),
              (std::vector<std::string>{"All Time", "12,345 channels"}));
}

TEST_F(LeaderboardPage, RowsShowRankAvatarOrInitialsTheOwnTagAndTheShares) {
    const LeaderboardResponse reply = reply_with(3, 3);
    const html::Node streamers = page(&reply, 0);
    const auto rows = html::find_by_class(streamers, "lb__row");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(texts_of(streamers, "lb__rank"), (std::vector<std::string>{"1", "2", "3"}));
    // Only the second row, marked is_you, gets the --you modifier and the YOU tag.
    EXPECT_EQ(rows[1].attribute("class"), "lb__row lb__row--you");
    EXPECT_EQ(rows[0].attribute("class"), "lb__row");
    EXPECT_EQ(texts_of(streamers, "lb__you-tag"), std::vector<std::string>{"YOU"});
    const auto avatar = html::find_by_tag(html::find_by_class(rows[0], "lb__avatar")[0], "img");
    ASSERT_EQ(avatar.size(), 1u);
    EXPECT_EQ(avatar[0].attribute("src"), "https://avatars.test/one.png");
    EXPECT_EQ(avatar[0].attribute("alt"), "Streamer Number1");
    // Without an avatar, the cell shows initials taken from the two words of the name.
    EXPECT_EQ(html::text_content(html::find_by_class(rows[2], "lb__avatar")[0]), "SN");
    EXPECT_EQ(texts_of(streamers, "lb__meta"),
              (std::vector<std::string>{"1 game", "12 games", "12 games"}));
    EXPECT_EQ(texts_of(rows[0], "lb__metric-label"), std::vector<std::string>{"Viewers' Accuracy"});
    // 750 of 1500 gives 50% right and 50% wrong. The right share carries --ok next to lb__primary.
    EXPECT_EQ(html::find_by_class(rows[0], "lb__pct--ok")[0].attribute("class"),
              "lb__primary lb__pct--ok");
    EXPECT_EQ(texts_of(rows[0], "lb__primary"),
              (std::vector<std::string>{"\u2713 50%", "\u2717 50%"}));
    // 1500 predictions are shortened to 1.5k.
    EXPECT_EQ(texts_of(rows[0], "lb__secondary"), std::vector<std::string>{"1.5k predictions"});

    // On the viewer tab no row is marked as own, even though the streamers include one. Every
    // avatar shows the letter V.
    const html::Node viewers = page(&reply, 1);
    EXPECT_TRUE(html::find_by_class(viewers, "lb__row--you").empty());
    EXPECT_TRUE(html::find_by_class(viewers, "lb__you-tag").empty());
    for (const auto& avatar_cell : html::find_by_class(viewers, "lb__avatar")) {
        EXPECT_EQ(html::text_content(avatar_cell), "V");
    }
    EXPECT_EQ(texts_of(viewers, "lb__name").front(), "Viewer id-0");
    // The channel tab's scope reads 2,500,000 predictions as 2.5M, then the number of viewers, 3.
    EXPECT_EQ(texts_of(viewers, "lb__scope-v"), (std::vector<std::string>{"2.5M", "3"}));
}

TEST_F(LeaderboardPage, WhileLoadingTheTabsStayOverTheSkeletonCard) {
    const LeaderboardResponse reply = reply_with(3, 3);
    // Loading on the channel tab still renders both tabs. The title and the pagination are
    // replaced by skeleton parts, with eight rows reusing lb__row.
    const html::Node tree = page(&reply, 1, /*loading=*/true);
    EXPECT_EQ(html::find_by_class(tree, "lb__tab").size(), 2u);
    EXPECT_EQ(html::find_by_class(tree, "skel--lb-title").size(), 1u);
    EXPECT_EQ(html::find_by_class(tree, "skel--lb-sub").size(), 1u);
    EXPECT_EQ(html::find_by_class(tree, "skel--lb-scope").size(), 2u);
    EXPECT_EQ(html::find_by_class(tree, "lb__row").size(), 8u);
    for (const char* part : {"skel--lb-rank", "skel--lb-avatar", "skel--lb-name", "skel--lb-meta",
                             "skel--lb-metric"}) {
        EXPECT_EQ(html::find_by_class(tree, part).size(), 8u) << part;
    }
    EXPECT_TRUE(html::find_by_class(tree, "pagination").empty());
    EXPECT_TRUE(html::find_by_class(tree, "lb__title").empty());
}

}  // namespace
}  // namespace plinthora::desktop_app::dashboard::leaderboard
