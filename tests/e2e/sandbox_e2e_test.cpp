// The sandbox's program beside a real installation's credentials on the same desktop: started as
// the sandbox starts it, it signs in, pairs, quits, continues on the next start and signs out,
// all in a keyring of its own, and the real installation's two entries stay as they were.
#include "e2e/machine.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace plinthora::e2e {
namespace {

const std::string real_refresh_token = "real-installation-refresh-token";
const std::string real_ingest_secret = "0123456789abcdef0123456789abcdef";

bool any_request_carries(const fakes::FakeBackend& backend, const std::string& text) {
    for (const auto& request : backend.requests()) {
        if (request.body.find(text) != std::string::npos) return true;
        for (const auto& header : request.headers) {
            if (header.second.find(text) != std::string::npos) return true;
        }
    }
    return false;
}

TEST(SandboxE2e, SignInAndOutNeverTouchARealInstallationsCredentials) {
    Machine machine;
    StandIns stand_ins;
    machine.store_credentials(real_refresh_token, real_ingest_secret);
    auto real_credentials_unchanged = [&] {
        EXPECT_EQ(machine.stored_refresh_token(), real_refresh_token);
        EXPECT_EQ(machine.stored_ingest_secret(), real_ingest_secret);
    };
    {
        Program first(machine, stand_ins, Launch::Sandboxed);
        ASSERT_TRUE(sign_in_through_browser(first)) << first.output();
        // A round opens, so the channel pairs and its signing secret is stored too.
        stand_ins.league.set_phase("ChampSelect");
        ASSERT_TRUE(wait_for_card(first, "Champ Select"));
        ASSERT_TRUE(
            eventually([&] { return stand_ins.backend.requests_to("/v1/pair").size() == 1; }, 10s));
        stand_ins.league.set_phase("Lobby");
        ASSERT_TRUE(wait_for_card(first, "Client Detected"));
        real_credentials_unchanged();
        ASSERT_TRUE(first.click(".title-bar__ctrl--close"));
        ASSERT_EQ(first.wait_exit(10s), 0) << first.output();
    }
    EXPECT_TRUE(std::filesystem::exists(machine.data_home() / "keyrings/login.keyring"));

    // Its own keyring kept its own sign-in: the next start continues with the stand-in token.
    Program second(machine, stand_ins, Launch::Sandboxed);
    ASSERT_TRUE(second.wait_for_element(".login .login__profile", 30s)) << second.output();
    ASSERT_TRUE(second.click(".btn-twitch"));
    ASSERT_TRUE(second.wait_for_element(".nav", 15s));
    const auto refreshes = stand_ins.backend.requests_to("/v1/auth/refresh");
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_NE(refreshes[0].body.find("fake-refresh-token"), std::string::npos);

    ASSERT_TRUE(sign_out_through_settings(second)) << second.output();
    ASSERT_TRUE(eventually(
        [&] { return stand_ins.backend.requests_to("/v1/session/revoke").size() == 1; }, 5s));
    ASSERT_TRUE(second.click(".title-bar__ctrl--close"));
    EXPECT_EQ(second.wait_exit(10s), 0) << second.output();

    real_credentials_unchanged();
    EXPECT_FALSE(any_request_carries(stand_ins.backend, real_refresh_token));
}

}  // namespace
}  // namespace plinthora::e2e
