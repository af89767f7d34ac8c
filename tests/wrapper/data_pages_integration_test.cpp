// The three data pages fed by their real loads from the fake backend over loopback, on virtual
// time: when they fetch, when the skeleton shows, what a reload keeps, and what any reply shows.
#include "data_pages_support.hpp"
#include "fakes/fake_backend.hpp"
#include "html/query.hpp"
#include "html/serialize.hpp"
#include "support/main_loop.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace plinthora::testing {
namespace {

using namespace std::chrono_literals;

// The real app runs on loopback services aimed at the fake backend, with a virtual clock. Tests
// advance the clock for skeleton timing, while replies and their delays still take real time and
// are waited for with wait_for or pump_for.
class DataPages : public ::testing::Test {
protected:
    // signed_in_at_start decides whether the set-up callback gives the app a session. With one,
    // the three loads start right away instead of waiting for a sign-in.
    std::unique_ptr<MountedApp> mount(bool signed_in_at_start = false) {
        auto mounted =
            std::make_unique<MountedApp>(runtime, loopback_services(clock, folder.path()),
                                         [signed_in_at_start](wrapper::App& app) {
                                             if (signed_in_at_start)
                                                 app.session().set(signed_in_session());
                                         });
        return mounted;
    }

    // Lists the full targets, query strings included, of every request the backend saw on that
    // path.
    std::vector<std::string> targets(std::string_view path) const {
        std::vector<std::string> out;
        for (const auto& request : backend.requests_to(path)) out.push_back(request.target);
        return out;
    }

    // Counts all requests across the three page paths. The backend keeps counting for the
    // fixture's whole life, so tests compare against earlier totals.
    std::size_t page_requests() const {
        return backend.requests_to("/v1/history").size() +
               backend.requests_to("/v1/leaderboard").size() +
               backend.requests_to("/v1/stats").size();
    }

    // Clicks the n-th element of the class through its handler, as the page would.
    static void click(MountedApp& mounted, std::string_view cls, std::size_t n = 0) {
        // Fails the test when fewer than n + 1 elements have the class or the element has no click
        // handler. The click is dispatched to the root directly, with no window involved.
        const auto found = html::find_by_class(mounted.tree(), cls);
        ASSERT_LT(n, found.size()) << cls;
        const auto id = html::handler_id(found[n], html::Event::Click);
        ASSERT_TRUE(id) << cls;
        mounted.root().dispatch(*id, "click", "");
    }

    static std::vector<std::string> texts_of(const html::Node& tree, std::string_view cls) {
        std::vector<std::string> out;
        for (const auto& node : html::find_by_class(tree, cls))
            out.push_back(html::text_content(node));
        return out;
    }

    static bool has(const html::Node& tree, std::string_view cls) {
        return !html::find_by_class(tree, cls).empty();
    }

    fakes::FakeBackend backend;
    // Points the app at the fake backend. It is declared after backend because it reads that
    // member's address.
    ScopedEnv worker{"PL_WORKER_URL", backend.base_url().c_str()};
    TempFolder folder;
    reactive::VirtualClock clock{test_now_ms};
    reactive::Runtime runtime;
};

TEST_F(DataPages, SignedOutAtStartNothingIsAskedAndEveryPageShowsItsEmptyStateWithoutSkeleton) {
    auto mounted = mount();
    // Waits 100 ms of real time for anything in flight, then moves virtual time two seconds. That
    // is past the one-second skeleton threshold, so no delayed skeleton could be missed.
    pump_for(100ms);
    clock.advance(2000);
    // Without a session, none of the three pages asks the backend for anything.
    EXPECT_EQ(page_requests(), 0u);

    mounted->show(NavPage::History);
    const html::Node history = mounted->tree();
    EXPECT_FALSE(has(history, "skel"));
    EXPECT_EQ(texts_of(history, "history__scope-v"), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_FALSE(has(history, "history__row"));
    // With no rows, the pagination still reads one page.
    EXPECT_EQ(texts_of(history, "pagination__indicator"), std::vector<std::string>{"Page 1 of 1"});

    mounted->show(NavPage::Leaderboard);
    const html::Node leaderboard = mounted->tree();
    EXPECT_FALSE(has(leaderboard, "skel"));
    EXPECT_FALSE(has(leaderboard, "lb__row"));
    EXPECT_EQ(texts_of(leaderboard, "lb__scope-v"), (std::vector<std::string>{"All Time", "0"}));

    mounted->show(NavPage::Stats);
    const html::Node stats = mounted->tree();
    EXPECT_FALSE(has(stats, "skel"));
    EXPECT_EQ(texts_of(stats, "stats__hero-v"), (std::vector<std::string>{"0", "0", "0", "0"}));
    // The chart always draws 30 bars, even with no data, but has no hover cells to show.
    EXPECT_EQ(html::find_by_class(stats, "stats__chart-bar").size(), 30u);
    EXPECT_FALSE(has(stats, "stats__hovercell"));
}

TEST_F(DataPages, ASignInFetchesAllThreeAtOnceWithItsToken) {
    auto mounted = mount();
    pump_for(50ms);
    mounted->app().session().set(signed_in_session());
    // Setting a session starts all three loads together.
    ASSERT_TRUE(wait_for([&] { return page_requests() == 3; }));
    EXPECT_EQ(targets("/v1/leaderboard"), std::vector<std::string>{"/v1/leaderboard"});
    // These are the default choices: the "all" filter on page 1 of history, a 90-day range for
    // stats, and no query for the leaderboard.
    EXPECT_EQ(targets("/v1/history"), std::vector<std::string>{"/v1/history?filter=all&page=1"});
    EXPECT_EQ(targets("/v1/stats"), std::vector<std::string>{"/v1/stats?range=90d"});
    for (const auto& request : backend.requests()) {
        // Every request carries the session's token as a bearer header.
        EXPECT_EQ(request.header("Authorization"), "Bearer session-token-1") << request.target;
    }
    mounted->show(NavPage::History);
    ASSERT_TRUE(wait_for([&] { return has(mounted->tree(), "history__row"); }));
    EXPECT_EQ(texts_of(mounted->tree(), "history__scope-v"),
              (std::vector<std::string>{"2", "1", "1"}));
}

TEST_F(DataPages, AFirstReplyThreeSecondsLateShowsTheSkeletonFromOneSecondUntilItArrives) {
    for (const char* path : {"/v1/history", "/v1/leaderboard", "/v1/stats"}) {
        // Each path's next reply waits three seconds; later replies use the backend's default.
        std::string body = std::string(path) == "/v1/history"       ? typical_history_reply()
                           : std::string(path) == "/v1/leaderboard" ? leaderboard_reply(5, 3)
                                                                    : stats_reply(7);
        backend.script_once(path, fakes::Reply{.status = 200,
                                               .headers = {{"Content-Type", "application/json"}},
                                               .body = std::move(body),
                                               .delay = 3000ms});
    }
    auto mounted = mount(/*signed_in_at_start=*/true);
    mounted->show(NavPage::History);
    ASSERT_TRUE(wait_for([&] { return page_requests() == 3; }));
    // The skeleton is timed on the virtual clock. At 999 ms there is none, and at exactly 1000 ms
    // it appears while the replies are still held back.
    clock.advance(999);
    EXPECT_FALSE(has(mounted->tree(), "skel"));
    clock.advance(1);
    const html::Node late = mounted->tree();
    EXPECT_EQ(html::find_by_class(late, "skel--hist-scope").size(), 3u);
    EXPECT_EQ(html::find_by_class(late, "skel--hist-pill").size(), 4u);
    EXPECT_EQ(html::find_by_class(late, "skel--hist-line").size(), 6u);
    // Pagination is hidden while the skeleton shows.
    EXPECT_FALSE(has(late, "pagination"));
    mounted->show(NavPage::Leaderboard);
    EXPECT_EQ(html::find_by_class(mounted->tree(), "skel--lb-rank").size(), 8u);
    EXPECT_EQ(html::find_by_class(mounted->tree(), "lb__tab").size(), 2u);  // tabs stay
    mounted->show(NavPage::Stats);
    EXPECT_EQ(html::find_by_class(mounted->tree(), "skel--stats-block").size(), 6u);

    // Waits up to six seconds of real time for the held replies. Seven hover cells then match the
    // seven-entry stats reply.
    ASSERT_TRUE(wait_for([&] { return !has(mounted->tree(), "skel"); }, 6s));
    EXPECT_EQ(html::find_by_class(mounted->tree(), "stats__hovercell").size(), 7u);
    mounted->show(NavPage::History);
    ASSERT_TRUE(wait_for([&] { return !has(mounted->tree(), "skel"); }, 6s));
    EXPECT_EQ(html::find_by_class(mounted->tree(), "history__row").size(), 6u);
    EXPECT_FALSE(has(mounted->tree(), "skel"));

    // A reload keeps the page as it was: the skeleton does not come back.
    backend.script_once("/v1/history",
                        fakes::Reply{.body = history_reply("R", 1, 1, 10), .delay = 1500ms});
    // The second pill picks another filter, and its reply is held 1.5 s. Advancing past the
    // one-second threshold brings no skeleton back, because the page already has data, and the six
    // old rows stay until the reply lands.
    click(*mounted, "history__pill", 1);
    clock.advance(1500);
    EXPECT_FALSE(has(mounted->tree(), "skel"));
    EXPECT_EQ(html::find_by_class(mounted->tree(), "history__row").size(), 6u);
}

TEST_F(DataPages, ReloadsFollowExactlyTheWritesTheyRead) {
    auto mounted = mount(true);
    ASSERT_TRUE(wait_for([&] { return page_requests() == 3; }));
    mounted->show(NavPage::History);
    ASSERT_TRUE(wait_for([&] { return has(mounted->tree(), "history__row"); }));

    // Writing the filter already chosen asks for nothing.
    click(*mounted, "history__pill", 0);  // the filter already chosen
    mounted->show(NavPage::Leaderboard);
    click(*mounted, "lb__tab", 1);  // both lists are in the one reply
    pump_for(200ms);
    // After the pill click, the tab switch and 200 ms, the count is still the three start-up
    // requests.
    EXPECT_EQ(page_requests(), 3u);
    EXPECT_EQ(texts_of(mounted->tree(), "lb__title"), std::vector<std::string>{"Top Viewers"});

    mounted->show(NavPage::Stats);
    // The fourth stats pill picks the full range and reloads stats alone.
    click(*mounted, "stats__pill", 3);
    ASSERT_TRUE(wait_for([&] { return backend.requests_to("/v1/stats").size() == 2; }));
    EXPECT_EQ(targets("/v1/stats").back(), "/v1/stats?range=all");

    mounted->show(NavPage::History);
    // The third history pill picks the voided filter, and page 1 is asked for.
    click(*mounted, "history__pill", 2);
    ASSERT_TRUE(wait_for([&] { return backend.requests_to("/v1/history").size() == 2; }));
    EXPECT_EQ(targets("/v1/history").back(), "/v1/history?filter=voided&page=1");

    // Clicking the tabs of the frame reloads nothing; a new session reloads all three.
    mounted->show(NavPage::Leaderboard);
    mounted->show(NavPage::History);
    pump_for(200ms);
    // The count is the three start-up requests plus one stats and one history reload.
    EXPECT_EQ(page_requests(), 5u);
    mounted->app().session().set(signed_in_session());
    // A new session value reloads all three, which makes 8, each with its current choices.
    ASSERT_TRUE(wait_for([&] { return page_requests() == 8; }));
    EXPECT_EQ(targets("/v1/stats").back(), "/v1/stats?range=all");  // the choices stay
    EXPECT_EQ(targets("/v1/history").back(), "/v1/history?filter=voided&page=1");
}

TEST_F(DataPages, AnAbandonedFetchIsNeverShown) {
    // The first history reply is slow and labelled SLOW, and the one after it answers at once,
    // labelled FAST.
    backend.script_once("/v1/history",
                        fakes::Reply{.body = history_reply("SLOW", 2, 2, 10), .delay = 800ms});
    backend.script_once("/v1/history", fakes::Reply{.body = history_reply("FAST", 1, 1, 10)});
    auto mounted = mount(true);
    mounted->show(NavPage::History);
    ASSERT_TRUE(wait_for([&] { return backend.requests_to("/v1/history").size() == 1; }));
    // Picking another filter while SLOW is still in flight starts the FAST request.
    click(*mounted, "history__pill", 1);
    ASSERT_TRUE(wait_for([&] {
        return texts_of(mounted->tree(), "history__top-line") == std::vector<std::string>{"FAST 0"};
    }));
    // Waits past SLOW's 800 ms delay. The page must still show FAST, so the late reply was
    // dropped.
    pump_for(1200ms);
    EXPECT_EQ(texts_of(mounted->tree(), "history__top-line"), std::vector<std::string>{"FAST 0"});
}

TEST_F(DataPages, AReplacedHistoryClosesTheOpenRound) {
    // Only the first reply is OLD; every later one is NEW.
    backend.script_once("/v1/history", fakes::Reply{.body = history_reply("OLD", 3, 3, 10)});
    backend.script("/v1/history", fakes::Reply{.body = history_reply("NEW", 3, 3, 10)});
    auto mounted = mount(true);
    mounted->show(NavPage::History);
    ASSERT_TRUE(wait_for([&] { return has(mounted->tree(), "history__row"); }));
    click(*mounted, "history__row", 2);
    // Opening the third row shows a detail with three values.
    ASSERT_EQ(texts_of(mounted->tree(), "history-detail__v").size(), 3u);

    // A token refresh replaces the session and so the rows under the open dialog.
    Session refreshed = signed_in_session();
    // Only the token differs, yet the new session value reloads the history.
    refreshed.session_token = "session-token-2";
    mounted->app().session().set(refreshed);
    ASSERT_TRUE(wait_for(
        [&] { return texts_of(mounted->tree(), "history__top-line").front() == "NEW 0"; }));
    EXPECT_FALSE(has(mounted->tree(), "history-detail"));
    // The detail is gone and open_row is cleared, so no dialog points at a row that was replaced.
    EXPECT_EQ(mounted->app().history().open_row.peek(), std::nullopt);
}

TEST_F(DataPages, APagePastTheRepliedCountGoesToTheLastPage) {
    // Every reply reports 60 rounds in pages of 10, which makes six pages.
    backend.script("/v1/history", fakes::Reply{.body = history_reply("FULL", 10, 60, 10)});
    auto mounted = mount(true);
    mounted->show(NavPage::History);
    ASSERT_TRUE(wait_for([&] { return has(mounted->tree(), "history__row"); }));
    EXPECT_EQ(texts_of(mounted->tree(), "pagination__indicator"),
              std::vector<std::string>{"Page 1 of 6"});

    // Rounds were removed meanwhile: page 5 no longer exists.
    backend.script_once("/v1/history", fakes::Reply{.body = history_reply("PAST", 0, 3, 10)});
    backend.script_once("/v1/history", fakes::Reply{.body = history_reply("LAST", 3, 3, 10)});
    // Four quick clicks on next, before the page has rendered again.
    const auto next = html::handler_id(html::find_by_class(mounted->tree(), "pagination__btn")[1],
                                       html::Event::Click);
    ASSERT_TRUE(next);
    // All four clicks land before a new render, and the requests sent show just one for page 5
    // rather than one per page.
    for (int i = 0; i < 4; ++i) mounted->root().dispatch(*next, "click", "");
    ASSERT_TRUE(wait_for([&] {
        return texts_of(mounted->tree(), "history__top-line").size() == 3 &&
               texts_of(mounted->tree(), "history__top-line").front() == "LAST 0";
    }));
    EXPECT_EQ(texts_of(mounted->tree(), "pagination__indicator"),
              std::vector<std::string>{"Page 1 of 1"});
    const auto sent = targets("/v1/history");
    ASSERT_EQ(sent.size(), 3u);
    // The requests are the start-up page 1, then page 5 once, then page 1 after page 5 turned out
    // to be past the end.
    EXPECT_EQ(sent[1], "/v1/history?filter=all&page=5");
    EXPECT_EQ(sent[2], "/v1/history?filter=all&page=1");
}

TEST_F(DataPages, HistoryPaginationAndFiltersAskForTheirPage) {
    backend.script("/v1/history", fakes::Reply{.body = history_reply("R", 10, 60, 10)});
    auto mounted = mount(true);
    mounted->show(NavPage::History);
    ASSERT_TRUE(wait_for([&] { return has(mounted->tree(), "history__row"); }));
    const auto asked = [&](std::size_t count) {
        return wait_for([&] { return backend.requests_to("/v1/history").size() == count; });
    };
    // Two clicks on Next go to pages 2 and 3. Each click waits for its own request, and the pump
    // lets the page render before the next click.
    for (std::size_t i = 0; i < 2; ++i) {
        click(*mounted, "pagination__btn", 1);
        ASSERT_TRUE(asked(i + 2));
        pump_for(50ms);
    }
    ASSERT_EQ(targets("/v1/history").back(), "/v1/history?filter=all&page=3");

    click(*mounted, "pagination__btn", 0);  // Prev on page 3
    ASSERT_TRUE(asked(4));
    EXPECT_EQ(targets("/v1/history").back(), "/v1/history?filter=all&page=2");
    pump_for(50ms);

    // Changing the filter resets the page to 1.
    click(*mounted, "history__pill", 1);
    ASSERT_TRUE(asked(5));
    EXPECT_EQ(targets("/v1/history").back(), "/v1/history?filter=resolved&page=1");
    pump_for(50ms);

    // Prev on page 1: disabled on the page, and its handler asks for nothing either.
    const html::Node first = mounted->tree();
    EXPECT_EQ(texts_of(first, "pagination__indicator"), std::vector<std::string>{"Page 1 of 6"});
    // On page 1, Prev carries the disabled attribute, yet the test still dispatches its handler
    // directly.
    EXPECT_TRUE(html::find_by_class(first, "pagination__btn")[0].has_attribute("disabled"));
    click(*mounted, "pagination__btn", 0);
    pump_for(200ms);
    // The count stays at five and the page at 1, so the handler itself refuses to go below page 1.
    EXPECT_EQ(backend.requests_to("/v1/history").size(), 5u);
    EXPECT_EQ(mounted->app().history().page.peek(), 1u);
}

TEST_F(DataPages, AStalePastTheEndReplyLeavesTheNextFiltersPageAlone) {
    auto mounted = mount(true);
    mounted->show(NavPage::History);
    ASSERT_TRUE(wait_for([&] { return has(mounted->tree(), "history__row"); }));

    // Page 5 of "All" is past the end of its reply: 25 rounds make three pages.
    backend.script_once("/v1/history",
                        fakes::Reply{.body = history_reply("PAST", 0, 25, 10), .delay = 100ms});
    mounted->app().history().page.set(5);
    ASSERT_TRUE(wait_for([&] { return backend.requests_to("/v1/history").size() == 2; }));
    const auto pill = html::handler_id(html::find_by_class(mounted->tree(), "history__pill")[1],
                                       html::Event::Click);
    ASSERT_TRUE(pill);
    // The reply reaches the main loop and waits there; the streamer picks "Resolved" before the
    // loop runs it, so both are handled in the same pass, the reply after the click.
    std::this_thread::sleep_for(600ms);
    mounted->root().dispatch(*pill, "click", "");
    ASSERT_TRUE(wait_for([&] { return backend.requests_to("/v1/history").size() >= 3; }));
    pump_for(300ms);
    const auto sent = targets("/v1/history");
    // Exactly three requests were sent: the stale past-end reply for "All" caused no last-page
    // request for the Resolved filter.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1], "/v1/history?filter=all&page=5");
    EXPECT_EQ(sent[2], "/v1/history?filter=resolved&page=1");
    EXPECT_EQ(mounted->app().history().page.peek(), 1u);
    // Resolved stays on page 1 with one page.
    EXPECT_EQ(texts_of(mounted->tree(), "pagination__indicator"),
              std::vector<std::string>{"Page 1 of 1"});
}

TEST_F(DataPages, AReplyOfAnyOtherShapeShowsTheEmptyState) {
    // Every reply here is malformed, an error status, or a dropped connection, and each must show
    // the empty state.
    const std::vector<fakes::Reply> replies = {
        {.status = 200, .body = "<html>maintenance</html>"},
        {.status = 200, .body = "[]"},
        {.status = 200, .body = "{}"},
        {.status = 200, .body = R"({"rows":"many","streamers":null,"predictions":"1"})"},
        {.status = 200, .body = "\"just text\""},
        {.status = 500, .body = R"({"error":"INTERNAL"})"},
        {.status = 401, .body = ""},
        {.drop = true},
    };
    for (std::size_t i = 0; i < replies.size(); ++i) {
        SCOPED_TRACE(i);
        for (const char* path : {"/v1/history", "/v1/leaderboard", "/v1/stats"}) {
            // All three paths get the same reply, and a fresh app is mounted for each case.
            backend.script(path, replies[i]);
        }
        // The backend's count carries over from earlier cases, so the three new requests are
        // counted from this total.
        const std::size_t before = page_requests();
        auto mounted = mount(true);
        ASSERT_TRUE(wait_for([&] { return page_requests() == before + 3; }));
        // Gives the replies time to be handled before the pages are read.
        pump_for(100ms);
        mounted->show(NavPage::History);
        EXPECT_FALSE(has(mounted->tree(), "history__row"));
        EXPECT_EQ(texts_of(mounted->tree(), "history__scope-v"),
                  (std::vector<std::string>{"0", "0", "0"}));
        mounted->show(NavPage::Leaderboard);
        EXPECT_FALSE(has(mounted->tree(), "lb__row"));
        mounted->show(NavPage::Stats);
        EXPECT_EQ(texts_of(mounted->tree(), "stats__hero-v"),
                  (std::vector<std::string>{"0", "0", "0", "0"}));
        EXPECT_FALSE(has(mounted->tree(), "stats__top-row"));
    }
}

TEST_F(DataPages, NamesAndAddressesFromTheBackendStayText) {
    const std::string hostile = R"x(<img src=x onerror="alert(1)"><script>alert(2)</script>)x";
    // The value contains a quote that would close the src attribute if it were written raw.
    const std::string avatar = R"x(javascript:alert(3)" onload="alert(4))x";
    // Starts from the support's valid replies and overwrites only the text fields, so the shape
    // stays accepted.
    nlohmann::ordered_json board = nlohmann::ordered_json::parse(leaderboard_reply(1, 0));
    board["streamers"][0]["name"] = hostile;
    board["streamers"][0]["avatar"] = avatar;
    backend.script("/v1/leaderboard", fakes::Reply{.body = board.dump()});
    nlohmann::ordered_json history = nlohmann::ordered_json::parse(history_reply("X", 1, 1, 10));
    history["rows"][0]["riot_id"] = hostile;
    history["rows"][0]["outcome"] = hostile;
    history["rows"][0]["team"] = hostile;
    // The champion contains slash, question mark and hash characters, which would change the
    // portrait address if left raw.
    history["rows"][0]["champion"] = "../../evil?x=1#y";
    backend.script("/v1/history", fakes::Reply{.body = history.dump()});

    auto mounted = mount(true);
    ASSERT_TRUE(wait_for([&] { return page_requests() == 3; }));
    mounted->show(NavPage::Leaderboard);
    ASSERT_TRUE(wait_for([&] { return has(mounted->tree(), "lb__row"); }));
    const html::Node board_tree = mounted->tree();
    // The name is shown verbatim as text.
    EXPECT_EQ(texts_of(board_tree, "lb__name").front(), hostile);
    const auto avatars =
        html::find_by_tag(html::find_by_class(board_tree, "lb__avatar").front(), "img");
    ASSERT_EQ(avatars.size(), 1u);
    // The whole value stays in src, and no onload attribute is split off from it.
    EXPECT_EQ(avatars.front().attribute("src"), avatar);
    EXPECT_FALSE(avatars.front().has_attribute("onload"));

    mounted->show(NavPage::History);
    ASSERT_TRUE(wait_for([&] { return has(mounted->tree(), "history__row"); }));
    const html::Node history_tree = mounted->tree();
    EXPECT_EQ(texts_of(history_tree, "history__top-line").front(), hostile);
    EXPECT_EQ(texts_of(history_tree, "history__row-tag").front(), hostile);
    // The champion stays one path segment of the portrait service's address.
    const auto portrait =
        html::find_by_tag(html::find_by_class(history_tree, "history__champ").front(), "img");
    ASSERT_EQ(portrait.size(), 1u);
    const std::string src = portrait.front().attribute("src").value_or("");
    const std::string base = "https://cdn.invalid/latest/champion/";
    ASSERT_TRUE(src.starts_with(base)) << src;
    ASSERT_TRUE(src.ends_with("/square")) << src;
    // The 7 subtracted is the length of "/square", so the segment is what lies between the base
    // and that suffix.
    const std::string segment = src.substr(base.size(), src.size() - base.size() - 7);
    // No slash, question mark or hash remains in the segment, so the champion cannot leave its
    // place in the address.
    EXPECT_EQ(segment.find_first_of("/?#"), std::string::npos) << src;
    for (const html::Node& tree : {board_tree, history_tree}) {
        // None of the raw fragments appears in the serialized markup, so the text fields were
        // written escaped.
        const std::string markup = html::serialize(tree);
        EXPECT_EQ(markup.find("<script"), std::string::npos);
        EXPECT_EQ(markup.find("<img src=x"), std::string::npos);
        EXPECT_EQ(markup.find("\" onload"), std::string::npos);
        EXPECT_EQ(markup.find("onerror=\""), std::string::npos);
    }
}

}  // namespace
}  // namespace plinthora::testing
