// The loopback fakes themselves: their certificate passes a real TLS check, and their scripts
// answer as the tests of the clients expect.
#include "fakes/fake_league_client.hpp"
#include "fakes/fake_live_client.hpp"
#include "fakes/fake_twitch_auth.hpp"
#include "fakes/tls.hpp"
#include "platform/http/http.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

namespace plinthora::fakes {
namespace {

namespace http = platform::http;

// write_certificate_file writes the fakes' test root into the folder. With that file as the CA
// bundle, a request to the Twitch fake's OpenID path passes the certificate check and returns the
// discovery document.
TEST(TestCertificate, PassesAFullCertificateCheckForLoopback) {
    const testing::TempFolder folder;
    const FakeTwitchAuth twitch;
    http::Request request;
    request.url = twitch.origin() + std::string(openid_path);
    request.ca_bundle_path = write_certificate_file(folder.path()).string();
    request.timeout = std::chrono::milliseconds(4000);
    const http::Outcome outcome = http::perform(request);
    ASSERT_TRUE(outcome.ok()) << outcome.error().message;
    EXPECT_EQ(outcome.value().status, 200);
    EXPECT_NE(outcome.value().body.find("authorization_endpoint"), std::string::npos);

    // Without the test root the same request fails its check.
    request.ca_bundle_path.clear();
    EXPECT_FALSE(http::perform(request).ok());
}

TEST(FakeLeagueClient, AnswersOnlyWithTheLockfilePassword) {
    FakeLeagueClient client;
    client.set_phase("Lobby");
    http::Request request;
    request.url = "https://127.0.0.1:" + std::to_string(client.port()) + std::string(phase_path);
    request.accept_any_certificate = true;
    request.timeout = std::chrono::milliseconds(1500);
    request.headers = {http::basic("riot", client.password())};
    const http::Outcome good = http::perform(request);
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good.value().status, 200);
    EXPECT_EQ(good.value().body, "\"Lobby\"");

    request.headers = {http::basic("riot", "wrong")};
    // A wrong password still completes the exchange, so the outcome holds a 401 response rather
    // than an error.
    EXPECT_EQ(http::perform(request).value().status, 401);
    EXPECT_EQ(client.unauthorized_count(), 1u);
    // Both the good and the rejected request are counted and recorded, and the first one keeps its
    // Authorization header exactly as sent.
    EXPECT_EQ(client.request_count(phase_path), 2u);
    EXPECT_EQ(client.requests().front().header("Authorization"),
              http::basic("riot", client.password()).value);
}

// Queued replies are served in order, and the last one repeats once the queue runs out.
TEST(FakeLiveClient, ServesQueuedRepliesThenKeepsTheLast) {
    FakeLiveClient live;
    live.queue_replies({{200, "first"}, {503, "second"}});
    http::Request request;
    request.url = live.base_url() + "/allgamedata";
    request.accept_any_certificate = true;
    request.timeout = std::chrono::milliseconds(1500);
    const auto body = [&] {
        const http::Outcome outcome = http::perform(request);
        return outcome.ok() ? std::to_string(outcome.value().status) + outcome.value().body
                            : std::string("error");
    };
    EXPECT_EQ(body(), "200first");
    EXPECT_EQ(body(), "503second");
    EXPECT_EQ(body(), "503second");
    // While refusing, the request fails at the transport level instead of getting a status.
    live.refuse();
    EXPECT_EQ(body(), "error");
    live.resume();
    live.set_reply({200, "back"});
    EXPECT_EQ(body(), "200back");
    // Five calls were made but only 4 are counted, because the refused one never reached the fake.
    EXPECT_EQ(live.request_count(), 4u);
}

}  // namespace
}  // namespace plinthora::fakes
