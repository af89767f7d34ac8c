// The program's window as a streamer sees it before the dashboard: the title bar, the splash
// screen in each of its steps and the three views of the sign-in screen, driven with the real
// pointer. Saves a screenshot of each state when PL_SCREENSHOT_DIR is set.
#include "support/becomes.hpp"
#include "support/main_loop.hpp"
#include "support/temp_folder.hpp"
#include "support/ui.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace plinthora::testing {
namespace {

using namespace std::chrono_literals;

// The app on a virtual clock that no test moves: the start-up checks stay at their first pause,
// so each test sets the state it shows itself.
class AppScreens : public ::testing::Test {
protected:
    // Builds the window over the fixture's services. The two assertions end the test when no
    // display can be opened or the page is never revealed, so every test body may assume a shown
    // window.
    void SetUp() override {
        ui = std::make_unique<AppInWindow>(test.services);
        ASSERT_TRUE(ui->opened()) << "no display";
        ASSERT_TRUE(ui->wait_revealed());
    }
    // Closes the window while the services, folder and clock it was built on still exist.
    void TearDown() override { ui.reset(); }

    // Settles first so that writes made just before reach the page before the expression runs.
    // Results come back as JSON text, so strings keep their quotes, as in "\"Awaiting
    // connections\"". A failed evaluation becomes "<error>", which matches no expected value, so
    // the assertion fails showing that text instead of throwing.
    std::string js(const std::string& expression) {
        ui->settle();
        return eval(ui->window(), expression).value_or("<error>");
    }
    // Sets the screen and settles, so the next query or screenshot sees the new screen.
    void show(const AppScreen& screen) {
        ui->app().screen().set(screen);
        ui->settle();
    }
    // Saves one image per language, for example "splash-idle-en" and "splash-idle-de". It then
    // puts English back so that later text assertions in the same test still compare against
    // English.
    void shoot(const std::string& name) {
        for (const Language language : {Language::En, Language::De}) {
            ui->app().language().set(language);
            ui->settle();
            // A failed save is recorded but does not stop the loop, so the other language is still
            // tried.
            EXPECT_TRUE(save_screenshot(ui->window(),
                                        name + "-" + (language == Language::En ? "en" : "de")));
        }
        ui->app().language().set(Language::En);
        ui->settle();
    }

    // The clock and folder are declared before test, which is built from both, because members are
    // constructed in declaration order.
    reactive::VirtualClock clock{1'700'000'000'000};
    TempFolder folder;
    TestServices test{clock, folder.path()};
    // Declared last, so it is also destroyed first, ahead of the services it uses.
    std::unique_ptr<AppInWindow> ui;
};

TEST_F(AppScreens, StartsOnTheSplashWithBothLinksOffline) {
    // The title bar has one dot per link. Since nothing moves the clock, neither link has left its
    // starting offline state.
    EXPECT_EQ(
        js("[...document.querySelectorAll('.title-bar__dot')].map(e => e.className)"),
        R"(["title-bar__dot title-bar__dot--offline","title-bar__dot title-bar__dot--offline"])");
    EXPECT_EQ(js("document.querySelector('.splash .status').textContent"),
              "\"Awaiting connections\"");
    // Nothing of the frame sticks out of the window or scrolls sideways.
    EXPECT_EQ(js("[document.documentElement.scrollWidth, document.querySelector('.app')"
                 ".getBoundingClientRect().width]"),
              "[600,600]");
    shoot("splash-idle");
}

TEST_F(AppScreens, SplashStepsAndTheFailurePanel) {
    const auto& splash = ui->app().splash();
    // The step and the link statuses are separate values. Each state below sets both, so every
    // screenshot shows a matching pair.
    splash.step.set(SplashStep{SplashStepKind::CheckingTwitch, SplashCheck::Twitch});
    ui->app().links().twitch.set(LinkStatus::Retrying);
    shoot("splash-checking-twitch");

    splash.step.set(SplashStep{SplashStepKind::Retrying, SplashCheck::Server});
    splash.countdown.set(4);
    splash.attempt.set(2);
    ui->app().links().twitch.set(LinkStatus::Online);
    ui->app().links().server.set(LinkStatus::Retrying);
    // The countdown line is built from both values: countdown 4 and attempt 2 give "up to 4s ·
    // attempt 2".
    EXPECT_EQ(js("document.querySelector('.countdown').textContent"),
              "\"Retrying for up to 4s · attempt 2\"");
    shoot("splash-retrying-server");

    splash.step.set(SplashStep{SplashStepKind::Failed, SplashCheck::Twitch});
    splash.countdown.set(0);
    splash.attempt.set(6);
    ui->app().links().twitch.set(LinkStatus::Offline);
    ui->app().links().server.set(LinkStatus::Offline);
    // The error code follows the check named in the failed step: Twitch here, the server at the
    // next step.
    EXPECT_EQ(js("document.querySelector('.error-code').textContent"), "\"ERR_TWITCH_TIMEOUT\"");
    // A failed step drops the countdown line entirely rather than showing zero.
    EXPECT_EQ(js("document.querySelectorAll('.countdown').length"), "0");
    shoot("splash-failed-twitch");

    splash.step.set(SplashStep{SplashStepKind::Failed, SplashCheck::Server});
    EXPECT_EQ(js("document.querySelector('.error-code').textContent"),
              "\"ERR_PL_BACKEND_TIMEOUT\"");
    shoot("splash-failed-server");

    splash.step.set(SplashStep{SplashStepKind::Ready, SplashCheck::Twitch});
    ui->app().links().twitch.set(LinkStatus::Online);
    ui->app().links().server.set(LinkStatus::Online);
    shoot("splash-ready");
}

TEST_F(AppScreens, TheSplashQuitButtonClosesTheWindow) {
    ui->app().splash().step.set(SplashStep{SplashStepKind::Failed, SplashCheck::Server});
    ui->settle();
    // The quit button is the action in the failure panel that is not primary. Asserting here stops
    // the test before it waits on a click that never happened.
    ASSERT_TRUE(click(ui->window(), ".error-actions .btn:not(.primary)"));
    // becomes polls until the window reports closed rather than reading the state once.
    EXPECT_TRUE(becomes([&] { return ui->window().is_open(); }, false));
}

TEST_F(AppScreens, TheCloseButtonClosesTheWindow) {
    ASSERT_TRUE(click(ui->window(), ".title-bar__ctrl--close"));
    EXPECT_TRUE(becomes([&] { return ui->window().is_open(); }, false));
}

TEST_F(AppScreens, TheMinimizeButtonHidesTheWindow) {
    ASSERT_TRUE(click(ui->window(), ".title-bar__ctrl:not(.title-bar__ctrl--close)"));
    // The test display has no window manager to carry the request out: the request is what
    // the button owes.
    EXPECT_TRUE(becomes([&] { return ui->desktop_calls(); }, std::vector<std::string>{"minimize"}));
    // Asking to minimize must not close the window.
    EXPECT_TRUE(ui->window().is_open());
}

TEST_F(AppScreens, ADragFromTheBarMovesTheWindowAndOneFromAButtonDoesNot) {
    const shell::WindowFacts before = ui->window().facts();
    // The first title-bar control is pressed and dragged 60 pixels right and 40 down.
    const auto button = centre_of(ui->window(), ".title-bar__ctrl");
    ASSERT_TRUE(button);
    ASSERT_TRUE(drag(ui->window(), *button, 60, 40));
    EXPECT_EQ(ui->window().facts().x, before.x);
    EXPECT_EQ(ui->window().facts().y, before.y);
    EXPECT_TRUE(ui->window().is_open());
    // The position is unchanged and no desktop call was recorded, so a press on a control never
    // starts a window move.
    EXPECT_TRUE(ui->desktop_calls().empty());

    const auto word_mark = centre_of(ui->window(), ".title-bar__wordmark");
    ASSERT_TRUE(word_mark);
    ASSERT_TRUE(drag(ui->window(), *word_mark, 60, 40));
    const auto origin = [&] {
        const shell::WindowFacts facts = ui->window().facts();
        return std::pair{facts.x, facts.y};
    };
    // The origin must shift by exactly the drag offset. becomes waits for the shift instead of
    // reading it once.
    EXPECT_TRUE(becomes(origin, std::pair{before.x + 60, before.y + 40}));
    // There is exactly one call, which also shows that the earlier drag from the button added
    // none.
    EXPECT_EQ(ui->desktop_calls(), std::vector<std::string>{"move"});
}

TEST_F(AppScreens, TheThreeSignInViews) {
    // One card serves both the returning view and the expired view. With an empty avatar_url there
    // is no image to load in the screenshots.
    const ProfileCard card{.display = "Streamer_Name",
                           .login = "streamer_name",
                           .initial = "S",
                           .avatar_url = "",
                           .signed_in_at = "Dec 15, 2026 · 9:41 PM"};
    show(AppScreen{ScreenLogin{LoginState{LoginFresh{}}}});
    // The fresh view lists three features.
    EXPECT_EQ(js("document.querySelectorAll('.login__features .login__feature').length"), "3");
    shoot("login-fresh");

    show(AppScreen{ScreenLogin{LoginState{LoginReturning{card}}}});
    // The returning view names the account on the button.
    EXPECT_EQ(js("document.querySelector('.btn-twitch__lbl').textContent"),
              "\"Continue as Streamer_Name\"");
    shoot("login-returning");

    show(AppScreen{ScreenLogin{LoginState{LoginExpired{card}}}});
    // The expired view is the only one of the three that adds a banner.
    EXPECT_EQ(js("document.querySelectorAll('.login__banner').length"), "1");
    shoot("login-expired");
}

TEST_F(AppScreens, TheSignInButtonTurnsBusyOnARealClick) {
    show(AppScreen{ScreenLogin{LoginState{LoginFresh{}}}});
    ASSERT_TRUE(click(ui->window(), ".btn-twitch"));
    // The real click must reach the app's signing_in value first. After that, the page must show
    // the button disabled with one spinner.
    EXPECT_TRUE(becomes([&] { return ui->app().signing_in().peek(); }, true));
    EXPECT_TRUE(page_becomes(*ui,
                             "[document.querySelector('.btn-twitch').disabled,"
                             " document.querySelectorAll('.btn-twitch__spinner').length]",
                             "[true,1]"));
    shoot("login-busy");
}

}  // namespace
}  // namespace plinthora::testing
