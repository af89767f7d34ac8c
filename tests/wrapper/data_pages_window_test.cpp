// The History, Leaderboard and Stats pages in the real window, fed by the fake backend: the
// History dialog opened and closed by real clicks, nothing wider than the window in English and
// German, and a screenshot of every page with data, empty and while its first reply is late.
#include "data_pages_support.hpp"
#include "fakes/fake_backend.hpp"
#include "shell/launch.hpp"
#include "support/main_loop.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"
#include "support/ui.hpp"
#include "support/window.hpp"
#include "wrapper/launch_settings.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace plinthora::testing {
namespace {

using namespace std::chrono_literals;

// The script returns "no content" when the content area is missing, and "scrolls sideways" when
// its scrollWidth exceeds its clientWidth. Otherwise it returns up to three class names of
// elements with nonzero width whose box ends right of 600.5 or starts left of -0.5, joined by " |
// ", or "ok" when there are none.
constexpr const char* no_overflow =
    "(function(){var c=document.querySelector('.nav__content');if(!c)return 'no content';"
    "if(c.scrollWidth>c.clientWidth)return 'scrolls sideways';"
    "var bad=[...c.querySelectorAll('*')].filter(function(e){var r=e.getBoundingClientRect();"
    "return r.width>0&&(r.right>600.5||r.left<-0.5);}).map(function(e){return e.className;});"
    "return bad.length?bad.slice(0,3).join(' | '):'ok';})()";

// Any language but De and Fr maps to "en". The tag names both the screenshots and the
// parameterized test instances.
std::string_view language_tag(Language language) {
    switch (language) {
        case Language::De:
            return "de";
        case Language::Fr:
            return "fr";
        default:
            return "en";
    }
}

class DataPagesWindow : public ::testing::Test {
protected:
    // Opens the window with the dashboard shown; the session, when given, is there before the
    // page loads first run.
    void open(Language language, bool signed_in) {
        // asset_dir is resolved against the working directory, so the tests need an assets folder
        // where they run.
        shell::LaunchSettings settings = wrapper::launch_settings();
        settings.asset_dir = std::filesystem::current_path() / "assets";
        window = shell::Window::open(settings);
        ASSERT_NE(window, nullptr) << "no display";
        mounted =
            shell::mount(*window, runtime, clock, [this, language, signed_in](shell::Host host) {
                // Language and screen are set inside the factory too, so the very first render
                // already uses them.
                auto made = std::make_unique<wrapper::App>(
                    wrapper::AppDeps{host.desktop, loopback_services(clock, folder.path())});
                app = made.get();
                app->language().set(language);
                app->screen().set(AppScreen{ScreenDashboard{}});
                if (signed_in) app->session().set(signed_in_session());
                return made;
            });
        mounted->root().render_if_due();
        // evaluate returns results JSON-encoded, hence the quoted "ready". The wait gives up after
        // 20 seconds.
        ASSERT_TRUE(wait_for(
            [&] {
                return window->page_loaded() &&
                       evaluate(*window, "document.body.className") == "\"ready\"";
            },
            20s));
    }

    void TearDown() override {
        // The mount, built on *window, is released before the window itself.
        mounted.reset();
        window.reset();
    }

    void show(NavPage page) {
        app->nav_page().set(page);
        mounted->root().render_if_due();
        // A trivial script makes a round trip through the page after the render, before the caller
        // inspects the DOM.
        evaluate(*window, "1");
    }

    // Scrolls the content area by most of its height; false at the end already.
    bool scroll_down() {
        // Each scroll moves 80 px less than the visible height, so consecutive screenshots
        // overlap. The script reports whether scrollTop grew, which it does not at the bottom.
        const auto moved = evaluate(
            *window,
            "(function(){var c=document.querySelector('.nav__content');var top=c.scrollTop;"
            "c.scrollTop=top+c.clientHeight-80;return c.scrollTop>top;})()");
        pump_for(100ms);
        return moved == "true";
    }

    bool page_has(const std::string& selector) {
        // The selector is pasted inside single quotes, so it must contain none.
        return evaluate(*window, "document.querySelector('" + selector + "')!==null") == "true";
    }

    void serve_data() {
        // Each path gets a fixed reply: six history rounds, 12 streamers with 9 viewers, and 90
        // days of stats.
        backend.script("/v1/history", fakes::Reply{.body = typical_history_reply()});
        backend.script("/v1/leaderboard", fakes::Reply{.body = leaderboard_reply(12, 9)});
        backend.script("/v1/stats", fakes::Reply{.body = stats_reply(90)});
    }

    reactive::VirtualClock clock{test_now_ms};
    reactive::Runtime runtime;
    // After the runtime, so that it goes first and cuts short the replies it still holds.
    fakes::FakeBackend backend;
    // PL_WORKER_URL points at the fake backend for the fixture's lifetime and is set before open()
    // builds the services. backend is declared first, so its base_url exists here.
    ScopedEnv worker{"PL_WORKER_URL", backend.base_url().c_str()};
    TempFolder folder;
    std::unique_ptr<shell::Window> window;
    std::unique_ptr<shell::MountedRoot> mounted;
    // Borrowed from the App owned through `mounted`; it must not be used after TearDown.
    wrapper::App* app = nullptr;
};

TEST_F(DataPagesWindow, TheRoundDialogOpensOnARowAndClosesOnlyOutsideItsBoxOrByItsButton) {
    serve_data();
    open(Language::En, true);
    show(NavPage::History);
    ASSERT_TRUE(wait_for([&] { return page_has(".history__row"); }));

    // The first row comes from the first round of typical_history_reply, a completed KILL round.
    ASSERT_TRUE(click(*window, ".history__row"));
    ASSERT_TRUE(wait_for([&] { return page_has(".history-detail"); }));
    EXPECT_EQ(evaluate(*window, "document.querySelector('.history-detail__line').textContent"),
              "\"The streamer drew First Blood.\"");
    save_screenshot(*window, "history-dialog-en");

    // A click inside the box must leave the dialog open. The render runs at once, since there is
    // no change to wait for.
    ASSERT_TRUE(click(*window, ".history-detail__rows"));  // inside the box
    mounted->root().render_if_due();
    EXPECT_TRUE(page_has(".history-detail"));

    ASSERT_TRUE(click_at(*window, Point{300, 690}));  // the backdrop below the box
    ASSERT_TRUE(wait_for([&] { return !page_has(".history-detail"); }));

    // A second opening, this time closed by the dialog's own button instead of the backdrop.
    ASSERT_TRUE(click(*window, ".history__row:nth-of-type(3)"));
    ASSERT_TRUE(wait_for([&] { return page_has(".history-detail"); }));
    ASSERT_TRUE(click(*window, ".history-detail__close"));
    ASSERT_TRUE(wait_for([&] { return !page_has(".history-detail"); }));
}

class DataPagesLook : public DataPagesWindow, public ::testing::WithParamInterface<Language> {
protected:
    std::string lang() const { return std::string(language_tag(GetParam())); }

    void shoot_every_page(const std::string& state, const std::string& ready_history,
                          const std::string& ready_leaderboard, const std::string& ready_stats) {
        const struct {
            NavPage page;
            const char* name;
            std::string ready;
        } pages[] = {{NavPage::History, "history", ready_history},
                     {NavPage::Leaderboard, "leaderboard", ready_leaderboard},
                     {NavPage::Stats, "stats", ready_stats}};
        // For each page: wait for its ready selector, check overflow, take a screenshot, and reset
        // the scroll so the next page starts at the top.
        for (const auto& page : pages) {
            SCOPED_TRACE(page.name);
            show(page.page);
            ASSERT_TRUE(wait_for([&] { return page_has(page.ready); }));
            EXPECT_EQ(evaluate(*window, no_overflow), "\"ok\"");
            const std::string name = std::string(page.name) + "-" + state + "-" + lang();
            save_screenshot(*window, name);
            // The rest of a long page, a window's height further down at a time.
            for (int part = 1; part < 4 && scroll_down(); ++part) {
                save_screenshot(*window, name + "-" + std::to_string(part + 1));
            }
            evaluate(*window, "document.querySelector('.nav__content').scrollTop=0");
        }
    }
};

TEST_P(DataPagesLook, WithData) {
    serve_data();
    open(GetParam(), true);
    shoot_every_page("data", ".history__row", ".lb__row", ".stats__hovercell");
    show(NavPage::Leaderboard);
    // Switches to the second leaderboard tab and waits until it is marked active before checking
    // overflow.
    ASSERT_TRUE(click(*window, ".lb__tab:nth-child(2)"));
    ASSERT_TRUE(wait_for([&] { return page_has(".lb__tab--active:nth-child(2)"); }));
    EXPECT_EQ(evaluate(*window, no_overflow), "\"ok\"");
    save_screenshot(*window, "leaderboard-channel-" + lang());
    show(NavPage::History);
    ASSERT_TRUE(click(*window, ".history__row:nth-of-type(4)"));
    ASSERT_TRUE(wait_for([&] { return page_has(".history-detail"); }));
    save_screenshot(*window, "history-dialog-" + lang());
}

TEST_P(DataPagesLook, Empty) {
    // Signed out with no replies scripted, so the ready selectors are elements the pages show
    // without data.
    open(GetParam(), false);
    shoot_every_page("empty", ".history__scope", ".lb__scope", ".stats__hero");
}

TEST_P(DataPagesLook, WhileTheFirstReplyIsLate) {
    for (const char* path : {"/v1/history", "/v1/leaderboard", "/v1/stats"}) {
        // Every reply is held back 20 seconds, so the pages are still waiting on their first reply
        // when the screenshots are taken.
        backend.script(path, fakes::Reply{.body = "{}", .delay = 20s});
    }
    open(GetParam(), true);
    clock.advance(1000);
    shoot_every_page("skeleton", ".skel--hist-line", ".skel--lb-rank", ".skel--stats-block");
}

// English and German for review, French as the other long language.
INSTANTIATE_TEST_SUITE_P(Languages, DataPagesLook,
                         ::testing::Values(Language::En, Language::De, Language::Fr),
                         [](const auto& info) { return std::string(language_tag(info.param)); });

}  // namespace
}  // namespace plinthora::testing
