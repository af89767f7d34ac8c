// The program's first run on a fresh machine, as a streamer meets it: the splash screen and its
// two checks, the first-time sign-in screen, the sign-in through the default browser, and the
// dashboard.
#include "e2e/machine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace plinthora::e2e {
namespace {

bool in_order(const std::vector<std::string>& seen, const std::vector<std::string>& wanted) {
    auto at = seen.begin();
    for (const auto& text : wanted) {
        at = std::find(at, seen.end(), text);
        if (at == seen.end()) return false;
    }
    return true;
}

TEST(StartE2e, FreshMachineChecksBothServicesSignsInThroughTheBrowserAndOpensTheDashboard) {
    Machine machine;
    StandIns stand_ins;
    Program program(machine, stand_ins);
    // Each status line shows for under a second.
    const std::string status = ".splash .status";
    ASSERT_TRUE(program.record_texts(status)) << program.output();

    ASSERT_TRUE(program.wait_for_element(".splash", 30s)) << program.output();
    ASSERT_TRUE(program.wait_for_element(".login", 20s));
    const std::vector<std::string> seen = program.recorded_texts(status);
    EXPECT_TRUE(in_order(seen, {"Twitch linked", "Verifying identity", "Node online"}))
        << ::testing::PrintToString(seen);
    EXPECT_EQ(stand_ins.twitch.openid_requests(), 1u);
    EXPECT_EQ(stand_ins.backend.requests_to("/v1/health").size(), 1u);

    // The first-time view, with both links online.
    ASSERT_TRUE(program.wait_for_element(".login .login__pitch"));
    EXPECT_FALSE(program.has_element(".login__profile"));
    EXPECT_EQ(program.eval("document.querySelectorAll('.title-bar__dot--online').length"), "2");
    EXPECT_FALSE(std::filesystem::exists(machine.app_folder() / "profile.json"));

    ASSERT_TRUE(program.click(".btn-twitch"));
    ASSERT_TRUE(program.wait_for_element(".nav", 20s)) << program.output();

    // The browser walked the authorization page to the program's callback, which took it.
    EXPECT_EQ(machine.browser_visits(), std::vector<std::string>{"302 200"});
    const auto visits = stand_ins.twitch.authorize_visits();
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].value("redirect_uri"), "http://localhost:41789/callback");
    EXPECT_EQ(visits[0].value("scope"), "user:write:chat user:bot");
    const auto exchanges = stand_ins.backend.requests_to("/v1/auth/exchange-code");
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_NE(exchanges[0].body.find(R"("code":"fake-auth-code")"), std::string::npos);

    // The dashboard opens on Live Match, with the League client already seen in its lobby.
    EXPECT_EQ(program.text_of(".nav__tab--active"), "Live Match");
    EXPECT_TRUE(program.wait_for("document.querySelector('section.lm__card').dataset.label",
                                 R"("Client Detected")"));
    EXPECT_EQ(program.text_of(".lm__stat-grid .lm__cell-v"), "FakeStreamer#EUW");
    EXPECT_EQ(machine.stored_refresh_token(), "fake-refresh-token");
    EXPECT_TRUE(std::filesystem::exists(machine.app_folder() / "profile.json"));

    // The title bar's close button ends the program.
    ASSERT_TRUE(program.click(".title-bar__ctrl--close"));
    EXPECT_EQ(program.wait_exit(10s), 0) << program.output();
}

}  // namespace
}  // namespace plinthora::e2e
