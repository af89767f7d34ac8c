// The program's first minute against loopback stand-ins of Twitch and the backend, in the real
// window on the real clock: the start-up checks pass and leave the sign-in screen, a click on
// the Twitch button signs in through the browser and the sign-in port, and the dashboard opens.
#include "fakes/fake_backend.hpp"
#include "fakes/fake_twitch_auth.hpp"
#include "storage/records.hpp"
#include "support/main_loop.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"
#include "support/ui.hpp"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace plinthora::testing {
namespace {

using namespace std::chrono_literals;

class AppSignIn : public ::testing::Test {
protected:
    void SetUp() override {
        test.services.settings.twitch_id_origin = twitch.origin();
        // The system browser: it walks the authorization page on a thread of its own.
        test.services.open_uri = [this](const std::string& uri) {
            browsers.emplace_back([this, uri] {
                const fakes::BrowserVisit visit = twitch.browse(uri);
                const std::lock_guard lock(mutex);
                visits.push_back(visit);
            });
            return true;
        };
    }
    void TearDown() override {
        ui.reset();
        for (auto& browser : browsers) browser.join();
    }

    void open() {
        ui = std::make_unique<AppInWindow>(test.services);
        ASSERT_TRUE(ui->opened()) << "no display";
        ASSERT_TRUE(ui->wait_revealed());
    }
    bool on_login_screen() {
        return std::holds_alternative<ScreenLogin>(ui->app().screen().peek());
    }
    std::string js(const std::string& expression) {
        ui->settle();
        return eval(ui->window(), expression).value_or("<error>");
    }

    fakes::FakeTwitchAuth twitch{fakes::FakeTwitchAuth::Transport::Http};
    fakes::FakeBackend backend;
    ScopedEnv worker{"PL_WORKER_URL", backend.base_url().c_str()};
    reactive::SystemClock clock;
    TempFolder folder;
    TestServices test{clock, folder.path()};
    std::unique_ptr<AppInWindow> ui;
    std::mutex mutex;
    std::vector<fakes::BrowserVisit> visits;
    std::vector<std::thread> browsers;
};

TEST_F(AppSignIn, TheChecksPassAndABrowserSignInOpensTheDashboard) {
    open();
    // Both stand-ins answer at once: about three seconds of steps, then the sign-in screen.
    ASSERT_TRUE(wait_for([&] { return on_login_screen(); }, 10s));
    EXPECT_EQ(
        js("[document.querySelectorAll('.login__pitch').length,"
           " [...document.querySelectorAll('.title-bar__dot')].map(e => e.className)]"),
        R"([1,["title-bar__dot title-bar__dot--online","title-bar__dot title-bar__dot--online"]])");

    ASSERT_TRUE(click(ui->window(), ".btn-twitch"));
    ASSERT_TRUE(wait_for(
        [&] { return std::holds_alternative<ScreenDashboard>(ui->app().screen().peek()); }, 15s));
    {
        const std::lock_guard lock(mutex);
        ASSERT_EQ(visits.size(), 1u);
        EXPECT_EQ(visits[0].callback_status, 200);
    }
    ASSERT_TRUE(ui->app().session().peek());
    EXPECT_FALSE(ui->app().signing_in().peek());
    EXPECT_TRUE(test.credentials->entries.contains("twitch_refresh_token"));
    EXPECT_EQ(js("[document.querySelectorAll('.nav__tab').length,"
                 " document.querySelector('.nav__tab--active').textContent]"),
              R"([6,"Live Match"])");
    EXPECT_TRUE(save_screenshot(ui->window(), "dashboard-after-sign-in-en"));
}

TEST_F(AppSignIn, ASavedAccountIsOfferedToContinue) {
    test.services.storage.save_cached_profile(storage::CachedProfile{
        .twitch_user_id = "1001",
        .display = "<b>Streamer</b>",
        .login = "streamer",
        .initial = "<",
        .avatar_url = "",
        .last_sign_in = 1'700'000'000'000,
    });
    open();
    ASSERT_TRUE(wait_for([&] { return on_login_screen(); }, 10s));
    // The saved name is shown as text, never as markup.
    EXPECT_EQ(js("[document.querySelector('.login__display').textContent,"
                 " document.querySelectorAll('.login__display b').length,"
                 " document.querySelector('.btn-twitch__lbl').textContent]"),
              R"(["<b>Streamer</b>",0,"Continue as <b>Streamer</b>"])");
}

TEST_F(AppSignIn, ABackendThatIsDownHoldsTheSplashOnTheServerCheck) {
    backend.script("/v1/health", fakes::Reply{.status = 503, .body = R"({"status":"down"})"});
    open();
    ASSERT_TRUE(wait_for(
        [&] {
            const SplashStep step = ui->app().splash().step.peek();
            return step.kind == SplashStepKind::Retrying && step.check == SplashCheck::Server;
        },
        10s));
    EXPECT_EQ(ui->app().links().twitch.peek(), LinkStatus::Online);
    EXPECT_EQ(js("document.querySelectorAll('.splash .countdown').length"), "1");
    EXPECT_FALSE(on_login_screen());
}

}  // namespace
}  // namespace plinthora::testing
