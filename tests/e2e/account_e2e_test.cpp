// The account across runs: quit and start again (the returning-account card and the silent
// sign-in), signing out (the first-time screen and an empty keyring) and signing in again (the
// dashboard on the page shown last); and a start with the backend down (the splash screen's
// attempts, its failure panel and the retry).
#include "e2e/machine.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace plinthora::e2e {
namespace {

TEST(AccountE2e, QuitAndStartAgainContinuesSilentlyAndSigningOutForgetsTheAccount) {
    Machine machine;
    StandIns stand_ins;
    {
        Program first(machine, stand_ins);
        ASSERT_TRUE(sign_in_through_browser(first)) << first.output();
        // A round opens, so the channel pairs and its signing secret is stored too.
        stand_ins.league.set_phase("ChampSelect");
        ASSERT_TRUE(wait_for_card(first, "Champ Select"));
        ASSERT_TRUE(becomes([&] { return machine.stored_ingest_secret().has_value(); }, true, 10s));
        stand_ins.league.set_phase("Lobby");
        ASSERT_TRUE(wait_for_card(first, "Client Detected"));
        ASSERT_TRUE(first.click(".title-bar__ctrl--close"));
        ASSERT_EQ(first.wait_exit(10s), 0) << first.output();
    }
    ASSERT_EQ(machine.browser_visits().size(), 1u);

    Program second(machine, stand_ins);
    // The returning-account card, and no browser: the stored refresh token signs in.
    ASSERT_TRUE(second.wait_for_element(".login .login__profile", 30s)) << second.output();
    EXPECT_EQ(second.text_of(".login__display"), "FakeStreamer");
    EXPECT_EQ(second.text_of(".btn-twitch__lbl"), "Continue as FakeStreamer");
    ASSERT_TRUE(second.click(".btn-twitch"));
    ASSERT_TRUE(second.wait_for_element(".nav", 15s));
    const auto refreshes = stand_ins.backend.requests_to("/v1/auth/refresh");
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_NE(refreshes[0].body.find("fake-refresh-token"), std::string::npos);
    EXPECT_EQ(machine.browser_visits().size(), 1u);
    // A new run starts on Live Match.
    EXPECT_EQ(second.text_of(".nav__tab--active"), "Live Match");

    // Signing out from Settings, through its dialog.
    ASSERT_TRUE(sign_out_through_settings(second)) << second.output();
    ASSERT_TRUE(
        becomes([&] { return stand_ins.backend.requests_to("/v1/session/revoke").size(); }, 1u));
    EXPECT_EQ(stand_ins.backend.requests_to("/v1/session/revoke")[0].header("Authorization"),
              "Bearer fake-session-token");
    EXPECT_EQ(machine.stored_refresh_token(), std::nullopt);
    EXPECT_EQ(machine.stored_ingest_secret(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(machine.app_folder() / "profile.json"));

    // Signing in again opens the dashboard on the page shown last.
    ASSERT_TRUE(sign_in_through_browser(second));
    EXPECT_EQ(machine.browser_visits().size(), 2u);
    EXPECT_TRUE(second.wait_for_element(".settings"));
    EXPECT_EQ(second.text_of(".nav__tab--active"), "Settings");
    ASSERT_TRUE(second.click(".title-bar__ctrl--close"));
    EXPECT_EQ(second.wait_exit(10s), 0);
}

TEST(AccountE2e, BackendDownAtStartRunsTheSplashSeriesAndItsRetry) {
    Machine machine;
    StandIns stand_ins;
    stand_ins.backend.script("/v1/health", fakes::Reply{.status = 503});
    Program program(machine, stand_ins);
    const std::string attempt = ".splash .countdown .num:last-child";
    ASSERT_TRUE(program.record_texts(attempt)) << program.output();
    ASSERT_TRUE(program.wait_for_element(".splash", 30s)) << program.output();

    // Five countdowns between six attempts, then the failure panel.
    ASSERT_TRUE(program.wait_for_element(".error-panel", 60s));
    const std::vector<std::string> attempts = program.recorded_texts(attempt);
    EXPECT_EQ(std::set<std::string>(attempts.begin(), attempts.end()),
              (std::set<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(program.text_of(".error-code"), "ERR_PL_BACKEND_TIMEOUT");
    EXPECT_EQ(program.text_of(".error-title"), "Server Unreachable");
    EXPECT_EQ(stand_ins.backend.requests_to("/v1/health").size(), 6u);
    EXPECT_EQ(stand_ins.twitch.openid_requests(), 1u);
    EXPECT_EQ(program.eval("document.querySelectorAll('.title-bar__dot--online').length"), "1");
    EXPECT_EQ(program.eval("document.querySelectorAll('.title-bar__dot--offline').length"), "1");
    // It waits there for the streamer.
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(stand_ins.backend.requests_to("/v1/health").size(), 6u);

    stand_ins.backend.script("/v1/health",
                             fakes::Reply{.status = 200,
                                          .headers = {{"Content-Type", "application/json"}},
                                          .body = R"({"status":"ok"})"});
    ASSERT_TRUE(program.click(".error-actions .btn.primary"));
    ASSERT_TRUE(program.wait_for_element(".login .login__pitch", 15s));
    EXPECT_EQ(stand_ins.backend.requests_to("/v1/health").size(), 7u);
    EXPECT_EQ(program.eval("document.querySelectorAll('.title-bar__dot--online').length"), "2");
}

}  // namespace
}  // namespace plinthora::e2e
