/*
 * Tests posting a chat message against a fake Helix server. The ChatPost fixture keeps a runtime,
 * the fake server and a signed-in session signal. Each test runs post_chat_message to its end,
 * then inspects the requests the fake recorded, and a last test checks chat_body directly.
 */
#include "chat/chat.hpp"
#include "fakes/fake_twitch_helix.hpp"
#include "reactive/runtime.hpp"
#include "support/main_loop.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace plinthora::chat {
namespace {

using fakes::Reply;
using namespace std::chrono_literals;

struct ChatPost : ::testing::Test {
    reactive::Runtime runtime;
    fakes::FakeTwitchHelix helix;
    reactive::Signal<std::optional<Session>> session{
        std::optional<Session>(Session{.twitch_user_id = "1234",
                                       .session_token = "s",
                                       .access_token = "chat-token",
                                       .profile = {}})};

    // The client id variable is cleared before and after every test, so a value one test sets
    // never reaches the next.
    void SetUp() override { ::unsetenv("PL_TWITCH_CLIENT_ID"); }
    void TearDown() override { ::unsetenv("PL_TWITCH_CLIENT_ID"); }

    // Returns what run_task reports for the task within the timeout, five seconds unless one is
    // given. Refused and failed posts also return true below, so true here does not mean the
    // server accepted the message.
    bool post(std::string message, std::chrono::milliseconds timeout = 5s) {
        return testing::run_task(post_chat_message(session, std::move(message), helix.origin()),
                                 timeout);
    }
};

TEST_F(ChatPost, SendsTheBodyAndHeadersInOrder) {
    ::setenv("PL_TWITCH_CLIENT_ID", "env-client", 1);
    // Leading spaces, quotes, a backslash, a newline and a tab are all kept in the message and
    // come out JSON-escaped, not trimmed.
    ASSERT_TRUE(post("  Round open: call it! \"KILL\" \\ \n\t"));
    const auto requests = helix.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/helix/chat/messages");
    std::vector<std::string> names;
    for (const auto& header : request.headers) names.push_back(header.first);
    EXPECT_EQ(names, (std::vector<std::string>{"Host", "Authorization", "Client-Id", "Content-Type",
                                               "Content-Length"}));
    EXPECT_TRUE(request.header("Authorization") == "Bearer chat-token");
    EXPECT_EQ(request.header("Client-Id"), "env-client");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.body,
              R"({"broadcaster_id":"1234","message":"  Round open: call it! \"KILL\" \\ \n\t",)"
              R"("sender_id":"1234"})");
}

TEST_F(ChatPost, BuiltInClientIdWhenTheVariableIsUnsetOrInvalid) {
    ASSERT_TRUE(post("a"));
    ::setenv("PL_TWITCH_CLIENT_ID", "\xc3", 1);
    ASSERT_TRUE(post("b"));
    ::setenv("PL_TWITCH_CLIENT_ID", "", 1);
    ASSERT_TRUE(post("c"));
    const auto requests = helix.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].header("Client-Id"), platform::build_settings().twitch_client_id);
    EXPECT_EQ(requests[1].header("Client-Id"), platform::build_settings().twitch_client_id);
    EXPECT_TRUE(requests[2].has_header("Client-Id"));
    EXPECT_EQ(requests[2].header("Client-Id"), "");
}

TEST_F(ChatPost, SignedOutSendsNothing) {
    session.set(std::nullopt);
    ASSERT_TRUE(post("hello"));
    EXPECT_EQ(helix.requests().size(), 0u);
}

// Four failure kinds are scripted and each post still returns true; a total of four requests shows
// that none was retried.
TEST_F(ChatPost, RefusalsAndFailuresEndQuietlyWithoutRetry) {
    for (const Reply& reply :
         {Reply{.status = 401, .body = R"({"error":"Unauthorized"})"}, Reply{.status = 403},
          Reply{.drop = true}, Reply{.raw = "nonsense\r\n\r\n"}}) {
        helix.script(reply);
        EXPECT_TRUE(post("x"));
    }
    EXPECT_EQ(helix.requests().size(), 4u);
    // An empty origin and an unreachable port also end with true.
    EXPECT_TRUE(testing::run_task(post_chat_message(session, "x", "")));
    EXPECT_TRUE(testing::run_task(post_chat_message(session, "x", "http://127.0.0.1:1")));
}

TEST_F(ChatPost, GivesUpAfterEightSeconds) {
    helix.script(Reply{.delay = 20s});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(post("slow", 12s));
    const auto took = std::chrono::steady_clock::now() - start;
    // The server holds its reply for 20 s, so an elapsed time between 7.5 s and 9 s shows the
    // client gives up near eight seconds.
    EXPECT_GE(took, 7500ms);
    EXPECT_LT(took, 9s);
}

TEST(ChatBody, MembersInOrderAndTextEscaped) {
    EXPECT_EQ(chat_body("9", "x"), R"({"broadcaster_id":"9","message":"x","sender_id":"9"})");
    EXPECT_EQ(chat_body("9", std::string("a\x01"
                                         "b",
                                         3)),
              R"({"broadcaster_id":"9","message":"a\u0001b","sender_id":"9"})");
    EXPECT_EQ(chat_body("9", "caf\xc3\xa9 \xf0\x9f\x8e\xaf"),
              "{\"broadcaster_id\":\"9\",\"message\":\"caf\xc3\xa9 \xf0\x9f\x8e\xaf\","
              "\"sender_id\":\"9\"}");
}

}  // namespace
}  // namespace plinthora::chat
