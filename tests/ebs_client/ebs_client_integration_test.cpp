/*
 * Tests the backend client's calls against a local fake backend, to which each test points the
 * client by setting PL_WORKER_URL. A call returns a task, and the fixture's run drives that task
 * to its end before the test reads what the fake recorded: method, target, header order and exact
 * body. Authorized calls, sign-in and refresh end in a result that is either ok or an EbsError
 * (Api with the reply's code, Http with the status, or Network). Page fetches end in an optional
 * that is empty on any failure. The last two tests check the error classifier and the clock
 * without a backend.
 */
#include "ebs_client/ebs_client.hpp"
#include "fakes/fake_backend.hpp"
#include "platform/build_settings/build_settings.hpp"
#include "reactive/runtime.hpp"
#include "support/main_loop.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace plinthora::ebs_client {
namespace {

using fakes::Reply;
using namespace std::chrono_literals;

// Keeps the header names in the order the fake recorded them, so a comparison checks both which
// headers were sent and their order.
std::vector<std::string> header_names(const fakes::RecordedRequest& request) {
    std::vector<std::string> names;
    for (const auto& header : request.headers) names.push_back(header.first);
    return names;
}

Reply json(int status, std::string body) {
    return Reply{.status = status,
                 .headers = {{"Content-Type", "application/json"}},
                 .body = std::move(body)};
}

// Each test gets its own runtime and fake backend. SetUp aims the client at that fake, and
// TearDown unsets the variable so that it is gone after each test.
struct BackendCalls : ::testing::Test {
    reactive::Runtime runtime;
    fakes::FakeBackend backend;

    void SetUp() override { ::setenv("PL_WORKER_URL", backend.base_url().c_str(), 1); }
    void TearDown() override { ::unsetenv("PL_WORKER_URL"); }

    template <class T>
    T run(reactive::Task<T> task, std::chrono::milliseconds timeout = 5s) {
        // run_task gives back nothing when the task has not ended within the timeout. Throwing
        // then fails the test instead of dereferencing an empty result. The five-second default is
        // shorter than the client's fifteen-second timeout, so the timeout test passes twenty.
        auto result = testing::run_task(std::move(task), timeout);
        if (!result) throw std::runtime_error("task did not end");
        return std::move(*result);
    }
};

TEST_F(BackendCalls, ExchangeSendsTheSortedBodyAndReadsTheReply) {
    // The body's keys must come in sorted order: client_os, client_version, code, redirect_uri.
    const auto result = run(exchange_code("abc", "http://localhost:41789/callback"));
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result->session.token == "fake-session-token");
    // The fake answers the exchange with its pairing channel as the user id.
    EXPECT_EQ(result->user.id, backend.pairing_channel());

    const auto seen = backend.requests_to("/v1/auth/exchange-code");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // Compared without printing: the body carries the authorization code.
    EXPECT_TRUE(seen[0].body == R"({"client_os":"windows","client_version":"0.1.0","code":"abc",)"
                                R"("redirect_uri":"http://localhost:41789/callback"})");
    EXPECT_EQ(header_names(seen[0]),
              (std::vector<std::string>{"Host", "Content-Type", "Content-Length"}));
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
}

TEST_F(BackendCalls, RefreshSendsTheSortedBody) {
    // The token holds quotes, so the expected body shows them escaped as \" inside the JSON
    // string.
    ASSERT_TRUE(run(refresh_session("refresh-\"token\"")).ok());
    const auto seen = backend.requests_to("/v1/auth/refresh");
    ASSERT_EQ(seen.size(), 1u);
    // Compared without printing: the body carries a token.
    EXPECT_TRUE(
        seen[0].body ==
        R"({"client_os":"windows","client_version":"0.1.0","refresh_token":"refresh-\"token\""})");
    EXPECT_EQ(header_names(seen[0]),
              (std::vector<std::string>{"Host", "Content-Type", "Content-Length"}));
}

// Traced cases: a string error field or an array whose element is a string gives Api, even with an
// empty code. A numeric error, an empty object, HTML, a repeated key, trailing text, a redirect or
// a body cut short of its Content-Length falls back to Http with the status.
TEST_F(BackendCalls, RefusalsAndUnreadableRepliesMapToTheirErrors) {
    struct Case {
        const char* what;
        Reply reply;
        EbsError expected;
    };
    const std::vector<Case> cases = {
        {"error body", json(401, R"({"error":"TWITCH_REFRESH_INVALID"})"),
         Api{"TWITCH_REFRESH_INVALID"}},
        {"html", Reply{.status = 401, .body = "<html><body>Unauthorized</body></html>"}, Http{401}},
        {"numeric error", json(500, R"({"error":5})"), Http{500}},
        {"empty object", json(400, "{}"), Http{400}},
        {"empty body", Reply{.status = 503}, Http{503}},
        {"array form", json(403, R"(["NO_REFRESH_TOKEN"])"), Api{"NO_REFRESH_TOKEN"}},
        {"empty code", json(409, R"({"error":"","detail":{"x":[1,2]}})"), Api{""}},
        {"repeated key", json(401, R"({"error":"A","error":"B"})"), Http{401}},
        {"trailing text", json(401, R"({"error":"A"} x)"), Http{401}},
        {"redirect", Reply{.status = 302, .headers = {{"Location", "/elsewhere"}}}, Http{302}},
        {"body broke off",
         Reply{.raw = "HTTP/1.1 401 Unauthorized\r\nContent-Length: 100\r\n\r\n{\"error\":"},
         Http{401}},
    };
    for (const auto& c : cases) {
        // script_once arms the reply for a single request, so each case meets only its own reply.
        backend.script_once("/v1/auth/refresh", c.reply);
        const auto result = run(refresh_session("rt"));
        ASSERT_FALSE(result.ok()) << c.what;
        EXPECT_EQ(result.error(), c.expected) << c.what;
    }
    // Exactly one request per case shows that a refusal is never retried.
    EXPECT_EQ(backend.requests_to("/v1/auth/refresh").size(), cases.size());  // no retries
}

// A 2xx reply that is not a complete auth response becomes Network. That includes a missing user,
// no body, HTML, an error object, null, or a truncated body. needs_full_sign_in stays false for
// all of them.
TEST_F(BackendCalls, SuccessWithoutAnAuthResponseIsNetwork) {
    const std::string no_user =
        R"({"session":{"token":"t","expires_at":1},"twitch":{"access_token":"a",)"
        R"("refresh_token":"r","expires_in":3600}})";
    for (const Reply& reply :
         {json(200, no_user), Reply{.status = 204}, json(200, "<html>"),
          json(200, R"({"error":"X"})"), json(200, "null"), json(201, no_user.substr(0, 20)),
          Reply{.raw = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + no_user.substr(0, 9)}}) {
        backend.script_once("/v1/auth/exchange-code", reply);
        const auto result = run(exchange_code("c", "http://localhost:41789/callback"));
        ASSERT_FALSE(result.ok()) << reply.body;
        EXPECT_TRUE(std::holds_alternative<Network>(result.error())) << reply.body;
        EXPECT_FALSE(needs_full_sign_in(result.error()));
    }
}

// These posts send an empty body with only Host, Authorization and Content-Length, and no
// Content-Type. They succeed on 204 and on 200 with a body that is not JSON.
TEST_F(BackendCalls, AuthorizedPostsSucceedOnAny2xxWithoutReadingTheBody) {
    backend.script_once("/v1/session/revoke", Reply{.status = 204});
    backend.script_once("/v1/account/delete", Reply{.status = 200, .body = "not json"});
    EXPECT_TRUE(run(revoke_session("session-1")).ok());
    EXPECT_TRUE(run(delete_account("session-1")).ok());
    for (const auto* path : {"/v1/session/revoke", "/v1/account/delete"}) {
        const auto seen = backend.requests_to(path);
        ASSERT_EQ(seen.size(), 1u) << path;
        EXPECT_EQ(seen[0].method, "POST");
        EXPECT_TRUE(seen[0].header("Authorization") == "Bearer session-1");
        EXPECT_EQ(header_names(seen[0]),
                  (std::vector<std::string>{"Host", "Authorization", "Content-Length"}));
        EXPECT_EQ(seen[0].body, "");
    }

    // A refusal with an error code still maps to Api, as it does for the sign-in calls.
    backend.script_once("/v1/session/revoke", json(401, R"({"error":"SESSION_EXPIRED"})"));
    const auto refused = run(revoke_session("session-1"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), EbsError(Api{"SESSION_EXPIRED"}));
}

TEST_F(BackendCalls, ReportsCarryTheirBodiesAsJson) {
    BugReport report;
    report.kind = "crash";
    report.what = "it \"broke\"";
    report.diagnostics = {{"Notes", "x"}};
    SupportRequest support;
    support.subject = "Hi";
    EXPECT_TRUE(run(submit_feedback("s", report)).ok());
    EXPECT_TRUE(run(submit_support("s", support)).ok());
    const auto feedback = backend.requests_to("/v1/feedback");
    ASSERT_EQ(feedback.size(), 1u);
    // The bodies must equal the writers' output byte for byte. Unlike the bodiless posts, these
    // carry Content-Type.
    EXPECT_EQ(feedback[0].body, write_bug_report(report));
    EXPECT_EQ(
        header_names(feedback[0]),
        (std::vector<std::string>{"Host", "Authorization", "Content-Type", "Content-Length"}));
    const auto sent = backend.requests_to("/v1/support");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, write_support_request(support));
}

// With no token the fetch ends empty before any connection, which the zero request count proves.
TEST_F(BackendCalls, PageFetchWithoutATokenSendsNothing) {
    EXPECT_FALSE(run(fetch_leaderboard(std::nullopt)).has_value());
    EXPECT_FALSE(run(fetch_history(std::nullopt, 1, 1)).has_value());
    EXPECT_FALSE(run(fetch_stats(std::nullopt, 0)).has_value());
    EXPECT_EQ(backend.requests().size(), 0u);
}

TEST_F(BackendCalls, PageFetchesAskForTheirWords) {
    const std::string history =
        R"({"rows":[],"games":0,"resolved":0,"voided":0,"total":0,"per_page":10})";
    backend.script("/v1/history", json(200, history));
    const std::vector<std::pair<std::uint64_t, std::string>> filters = {
        {0, "all"}, {1, "resolved"}, {2, "voided"}, {3, "empty"}, {7, "all"}};
    for (const auto& [filter, word] : filters) {
        EXPECT_TRUE(run(fetch_history(std::string("tok"), filter, 12)).has_value());
        EXPECT_EQ(backend.requests().back().target, "/v1/history?filter=" + word + "&page=12");
    }
    EXPECT_TRUE(run(fetch_history(std::string("tok"), 0, UINT64_MAX)).has_value());
    EXPECT_EQ(backend.requests().back().target, "/v1/history?filter=all&page=18446744073709551615");

    // Stats is scripted to fail, so every fetch ends empty, yet its target is still recorded.
    // Ranges 0 to 3 map to 7d, 30d, 90d and all, and 9 falls back to all.
    backend.script("/v1/stats", json(500, "{}"));
    const std::vector<std::pair<std::uint64_t, std::string>> ranges = {
        {0, "7d"}, {1, "30d"}, {2, "90d"}, {3, "all"}, {9, "all"}};
    for (const auto& [range, word] : ranges) {
        EXPECT_FALSE(run(fetch_stats(std::string("tok"), range)).has_value());
        EXPECT_EQ(backend.requests().back().target, "/v1/stats?range=" + word);
    }
    const auto last = backend.requests().back();
    EXPECT_EQ(last.method, "GET");
    // A page fetch is a GET carrying only Host and Authorization.
    EXPECT_EQ(header_names(last), (std::vector<std::string>{"Host", "Authorization"}));
}

TEST_F(BackendCalls, PageFetchFailuresAreNone) {
    const std::string board =
        R"({"streamers":[],"viewers":[],"channels":3,"channel_predictions":9})";
    backend.script_once("/v1/leaderboard", json(200, board));
    const auto good = run(fetch_leaderboard(std::string("tok")));
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->channels, 3);
    // An incomplete board, a refusal, an empty body and a dropped connection all end empty.
    for (const Reply& bad : {json(200, R"({"streamers":[]})"), json(401, R"({"error":"X"})"),
                             json(200, ""), Reply{.drop = true}}) {
        backend.script_once("/v1/leaderboard", bad);
        EXPECT_FALSE(run(fetch_leaderboard(std::string("tok"))).has_value());
    }
}

TEST_F(BackendCalls, BaseUrlIsUsedVerbatim) {
    ::setenv("PL_WORKER_URL", (backend.base_url() + "/").c_str(), 1);
    backend.script("/v1/leaderboard", json(500, "{}"));
    EXPECT_FALSE(run(fetch_leaderboard(std::string("tok"))).has_value());
    EXPECT_EQ(backend.requests().back().target, "//v1/leaderboard");

    ::setenv("PL_WORKER_URL", "", 1);
    EXPECT_EQ(backend_base_url(), "");
    const auto before = backend.requests().size();
    // An empty base URL sends nothing and fails as Network. A URL without a scheme also sends
    // nothing, as the unchanged request count shows.
    const auto result = run(refresh_session("rt"));
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(std::holds_alternative<Network>(result.error()));
    EXPECT_FALSE(run(revoke_session("s")).ok());
    EXPECT_EQ(backend.requests().size(), before);

    ::setenv("PL_WORKER_URL", backend.base_url().substr(7).c_str(), 1);  // no scheme
    EXPECT_FALSE(run(revoke_session("s")).ok());
    EXPECT_EQ(backend.requests().size(), before);

    ::unsetenv("PL_WORKER_URL");
    // When the variable is unset, or holds bytes that are not valid UTF-8, the build settings' URL
    // is used instead.
    EXPECT_EQ(backend_base_url(), platform::build_settings().backend_url);
    ::setenv("PL_WORKER_URL", "http://\xff\xfe/", 1);
    EXPECT_EQ(backend_base_url(), platform::build_settings().backend_url);
}

TEST_F(BackendCalls, UnreachableBackendIsNetwork) {
    std::string closed;
    {
        // The fake is destroyed at the end of this block, so its URL names a port with nothing
        // listening on it.
        fakes::FakeBackend gone;
        closed = gone.base_url();
    }
    ::setenv("PL_WORKER_URL", closed.c_str(), 1);
    const auto result = run(exchange_code("c", "r"));
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(std::holds_alternative<Network>(result.error()));
}

TEST_F(BackendCalls, ASixteenSecondReplyTimesOutAtFifteen) {
    // A reply delayed by sixteen seconds must fail as Network between 14.5 and 15.9 seconds, which
    // shows a fifteen-second limit applied once, not retried.
    backend.script_once("/v1/auth/refresh", Reply{.delay = 16s});
    const auto start = std::chrono::steady_clock::now();
    const auto result = run(refresh_session("rt"), 20s);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(std::holds_alternative<Network>(result.error()));
    EXPECT_GE(took, 14500ms);
    EXPECT_LT(took, 15900ms);
}

// Only the exact codes match. Different case, an empty code, Http 401 and Network carrying the
// same text all give false.
TEST(EbsErrors, OnlyTheTwoRefreshCodesNeedAFullSignIn) {
    EXPECT_TRUE(needs_full_sign_in(Api{"TWITCH_REFRESH_INVALID"}));
    EXPECT_TRUE(needs_full_sign_in(Api{"NO_REFRESH_TOKEN"}));
    for (const EbsError& other :
         {EbsError(Api{"twitch_refresh_invalid"}), EbsError(Api{""}), EbsError(Http{401}),
          EbsError(Network{"TWITCH_REFRESH_INVALID"})}) {
        EXPECT_FALSE(needs_full_sign_in(other));
    }
}

TEST(EbsClock, NowIsWholeWallClockMilliseconds) {
    using namespace std::chrono;
    const auto before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    // now_ms must fall between two whole-millisecond readings of the system clock taken around it.
    const std::int64_t now = now_ms();
    const auto after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(now, before);
    EXPECT_LE(now, after);
}

}  // namespace
}  // namespace plinthora::ebs_client
