/*
 * Drives perform against local fake servers to pin down what goes on the wire and what comes back.
 * WireServer runs a handler for each incoming request, records the request, and answers with a
 * Reply. A Reply can set the status, headers, body and a delay, send raw bytes, or drop the
 * connection. Tests read the recorded traffic back through request_count and requests. perform
 * takes a Request and returns an Outcome, which is either a reply with status, headers and body,
 * or an error carrying a message and the status seen so far.
 */
#include "fakes/wire_server.hpp"
#include "platform/http/http.hpp"
#include "support/scoped_env.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace plinthora::platform::http {
namespace {

using fakes::Reply;
using fakes::WireServer;
using namespace std::chrono_literals;

// Keeps only the names, in arrival order, so a comparison checks presence and order without ever
// printing a value.
std::vector<std::string> header_names(const fakes::RecordedRequest& request) {
    std::vector<std::string> names;
    for (const auto& header : request.headers) names.push_back(header.first);
    return names;
}

// Fixture whose server answers every request with 200, one header and a short body; url joins the
// server's origin to a path.
struct HttpWire : ::testing::Test {
    WireServer server{[](const fakes::RecordedRequest&) {
        return Reply{.status = 200, .headers = {{"X-Reply", "yes"}}, .body = "hello"};
    }};
    std::string url(std::string_view path) const { return server.origin() + std::string(path); }
};

TEST_F(HttpWire, SendsOnlyTheNamedHeadersInTheirOrder) {
    struct Case {
        const char* what;
        Request request;
        std::vector<std::string> wire;  // header names as they must arrive
    };
    // The expected lists show that perform adds Host to every request and Content-Length to every
    // POST, even one with no body. It adds no Content-Type or any other header the caller did not
    // name.
    const std::vector<Case> cases = {
        {"bare GET", {.method = Method::Get, .url = url("/v1/leaderboard")}, {"Host"}},
        {"GET with bearer",
         {.method = Method::Get, .url = url("/v1/stats?range=7d"), .headers = {bearer("t0k")}},
         {"Host", "Authorization"}},
        {"bodiless POST",
         {.method = Method::Post, .url = url("/v1/pair"), .headers = {bearer("t0k")}},
         {"Host", "Authorization", "Content-Length"}},
        {"JSON POST",
         {.method = Method::Post,
          .url = url("/helix/chat/messages"),
          .headers = {bearer("t0k"), {"Client-Id", "cid"}, {"Content-Type", "application/json"}},
          .body = R"({"a":1})"},
         {"Host", "Authorization", "Client-Id", "Content-Type", "Content-Length"}},
        {"signed POST without content type",
         {.method = Method::Post,
          .url = url("/ingest"),
          .headers = {{"X-PL-Channel", "1"}, {"X-PL-Timestamp", "2"}, {"X-PL-Signature", "3"}},
          .body = std::string(5000, 'x')},
         {"Host", "X-PL-Channel", "X-PL-Timestamp", "X-PL-Signature", "Content-Length"}},
    };
    for (const auto& c : cases) {
        // Taking the count first lets the new request be found by index, because the fixture's
        // server keeps every earlier request.
        const auto before = server.request_count();
        const Outcome outcome = perform(c.request);
        ASSERT_TRUE(outcome.ok()) << c.what << ": " << outcome.error().message;
        const auto seen = server.requests().at(before);
        EXPECT_EQ(header_names(seen), c.wire) << c.what;
        EXPECT_EQ(seen.method, c.request.method == Method::Post ? "POST" : "GET") << c.what;
        // The target must be the URL with the origin cut off, that is, the path and query exactly
        // as given.
        EXPECT_EQ(seen.target, c.request.url.substr(server.origin().size())) << c.what;
        EXPECT_EQ(seen.body, c.request.body) << c.what;
        // The comparison sits inside EXPECT_TRUE, so a failure prints only the case and the header
        // name, never a token value.
        for (const auto& header : c.request.headers) {
            // Compared without printing: some carry a token.
            EXPECT_TRUE(seen.header(header.name) == header.value) << c.what << " " << header.name;
        }
    }
}

TEST_F(HttpWire, ReturnsStatusBodyAndHeadersWhateverTheStatus) {
    // A 401 still yields a successful Outcome: statuses are reported, not turned into errors, and
    // reply headers come back with their names and values as sent.
    WireServer refusing([](const fakes::RecordedRequest&) {
        return Reply{.status = 401, .headers = {{"Content-Type", "text/html"}}, .body = "<html>"};
    });
    const Outcome outcome = perform({.url = refusing.origin() + "/x"});
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->status, 401);
    EXPECT_EQ(outcome->body, "<html>");
    ASSERT_FALSE(outcome->headers.empty());
    EXPECT_EQ(outcome->headers.front(), (Header{"Content-Type", "text/html"}));
}

TEST_F(HttpWire, SendsThePathVerbatim) {
    // The double slash, the dot-dot and the query must reach the server untouched, so perform does
    // no path normalisation.
    ASSERT_TRUE(perform({.url = url("//v1/a/../b?x=1&page=12")}).ok());
    EXPECT_EQ(server.requests().back().target, "//v1/a/../b?x=1&page=12");
}

TEST_F(HttpWire, EmptyValueIsSentAsAnEmptyHeader) {
    // A header with an empty value is sent, not dropped.
    ASSERT_TRUE(perform({.url = url("/"), .headers = {{"X-Empty", ""}}}).ok());
    const auto seen = server.requests().back();
    EXPECT_TRUE(seen.has_header("X-Empty"));
    EXPECT_EQ(seen.header("X-Empty"), "");
}

TEST_F(HttpWire, RefusesUrlsWithoutHttpSchemeAndSendsNothing) {
    const std::string host = server.origin().substr(std::string("http://").size());
    for (const std::string& bad :
         {std::string(), std::string("/v1/leaderboard"), host + "/v1/x",
          std::string("ftp://") + host + "/x", std::string("file:///etc/hosts"),
          std::string("gopher://") + host + "/"}) {
        // Empty, path-only, scheme-less and non-http URLs are all refused before any connection,
        // as the zero request count below confirms.
        const Outcome outcome = perform({.url = bad});
        EXPECT_FALSE(outcome.ok()) << bad;
    }
    EXPECT_EQ(server.request_count(), 0u);
}

TEST_F(HttpWire, RefusesHeadersThatCouldSmuggleLines) {
    // A CR or LF in a value, a space or colon in a name, an empty name, or a CR LF in the URL path
    // could each split one line into two. All must be refused before anything is sent.
    for (const Header& bad : {Header{"X-A", "v\r\nX-Injected: 1"}, Header{"X-A", "v\nw"},
                              Header{"Bad Name", "v"}, Header{"", "v"}, Header{"X:A", "v"}}) {
        EXPECT_FALSE(perform({.url = url("/"), .headers = {bad}}).ok()) << bad.name;
    }
    EXPECT_FALSE(perform({.url = url("/\r\nX: 1")}).ok());
    EXPECT_EQ(server.request_count(), 0u);
}

TEST(Http, DoesNotFollowRedirects) {
    WireServer target([](const fakes::RecordedRequest&) { return Reply{}; });
    // The redirect points at a live server, so following it would show up in target's request
    // count. The 302 itself is returned as the reply.
    WireServer redirecting([&](const fakes::RecordedRequest&) {
        return Reply{.status = 302, .headers = {{"Location", target.origin() + "/next"}}};
    });
    const Outcome outcome = perform({.url = redirecting.origin() + "/"});
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->status, 302);
    EXPECT_EQ(target.request_count(), 0u);
}

TEST(Http, WholeRequestTimeOutCoversASlowReply) {
    // The 3 s delay far exceeds the 300 ms timeout. The time bounds show the limit covers waiting
    // for the reply, not only connecting, and that it fires close to its set value.
    WireServer slow([](const fakes::RecordedRequest&) { return Reply{.delay = 3s}; });
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = perform({.url = slow.origin() + "/", .timeout = 300ms});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(outcome.ok());
    EXPECT_GE(took, 250ms);
    EXPECT_LT(took, 2s);
}

TEST(Http, TransportFailuresAreErrors) {
    struct Case {
        Reply reply;
        std::uint16_t status;  // kept when the reply's headers came whole
    };
    // Each reply breaks a different way: a drop, no status line, a body shorter than its
    // Content-Length, an oversized status, an interim 100 followed by a cut-short final reply, a
    // bare 100, and headers with no blank line after them. The expected status is non-zero only
    // when a final status line arrived together with its full header block.
    const std::vector<Case> broken = {
        {Reply{.drop = true}, 0},
        {Reply{.raw = "garbage\r\n\r\n"}, 0},
        {Reply{.raw = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort"}, 200},
        {Reply{.raw = "HTTP/1.1 99999 Huge\r\nContent-Length: 0\r\n\r\n"}, 0},
        {Reply{.raw = "HTTP/1.1 401 Unauthorized\r\nContent-Length: 100\r\n\r\n{\"error\":"}, 401},
        {Reply{.raw = "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 503 Busy\r\nContent-Length: 9\r\n"
                      "\r\nbusy"},
         503},
        {Reply{.raw = "HTTP/1.1 100 Continue\r\n\r\n"}, 0},
        {Reply{.raw = "HTTP/1.1 401 Unauthorized\r\nContent-Length: 100\r\n"}, 0},
    };
    for (std::size_t i = 0; i < broken.size(); ++i) {
        // Each case gets its own server, destroyed at the end of the iteration, so the handler's
        // reference to i always reads the current case.
        WireServer server([&](const fakes::RecordedRequest&) { return broken[i].reply; });
        const Outcome outcome = perform({.url = server.origin() + "/", .timeout = 3s});
        ASSERT_FALSE(outcome.ok()) << "case " << i;
        EXPECT_EQ(outcome.error().status, broken[i].status) << "case " << i;
    }
    // The port comes from a server that is then destroyed, so nothing listens there and the
    // connection itself fails.
    std::uint16_t closed_port = 0;
    {
        WireServer gone([](const fakes::RecordedRequest&) { return Reply{}; });
        closed_port = gone.port();
    }
    EXPECT_FALSE(perform({.url = "http://127.0.0.1:" + std::to_string(closed_port) + "/"}).ok());
}

TEST(Http, ReplyBodyAboveTheLimitFails) {
    // Limits one below and exactly at the body size of 4096 show the limit is inclusive.
    WireServer big(
        [](const fakes::RecordedRequest&) { return Reply{.body = std::string(4096, 'a')}; });
    EXPECT_FALSE(perform({.url = big.origin() + "/", .max_body_bytes = 4095}).ok());
    const Outcome fits = perform({.url = big.origin() + "/", .max_body_bytes = 4096});
    ASSERT_TRUE(fits.ok());
    EXPECT_EQ(fits->body.size(), 4096u);
}

TEST(Http, CallsRunSideBySide) {
    // Six calls to a server that waits 400 ms each can finish under 2 s only if the calls overlap;
    // run one after another, they would take 2.4 s.
    WireServer slow([](const fakes::RecordedRequest&) { return Reply{.delay = 400ms}; });
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    std::atomic<int> ok{0};
    for (int i = 0; i < 6; ++i) {
        threads.emplace_back([&] {
            if (perform({.url = slow.origin() + "/"}).ok()) ++ok;
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(ok.load(), 6);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

// The environment's proxy carries every call except those to this machine itself, and a name is
// not taken for this machine because it begins like one of its addresses.
TEST(Http, OnlyLoopbackAddressesSkipTheProxy) {
    WireServer proxy([](const fakes::RecordedRequest&) { return Reply{.body = "via proxy"}; });
    WireServer direct([](const fakes::RecordedRequest&) { return Reply{.body = "direct"}; });
    // Both spellings of no_proxy are removed, so no exemption list comes from the environment and
    // only loopback handling can send a call directly.
    const testing::ScopedEnv http_proxy("http_proxy", proxy.origin().c_str());
    const testing::ScopedEnv no_proxy("no_proxy", nullptr);
    const testing::ScopedEnv no_proxy_upper("NO_PROXY", nullptr);
    const std::string port = std::to_string(direct.port());
    // The loopback IP and the name localhost, in any letter case, must reach the direct server.
    for (const std::string host : {"127.0.0.1", "localhost", "LocalHost"}) {
        const Outcome outcome =
            perform({.url = "http://" + host + ":" + port + "/", .timeout = 3s});
        ASSERT_TRUE(outcome.ok()) << host << ": " << outcome.error().message;
        EXPECT_EQ(outcome->body, "direct") << host;
    }
    // Names that merely begin like a loopback address are ordinary hosts; the proxy answers these
    // calls itself.
    for (const std::string host :
         {"127.evil.example", "127.0.0.1.evil.example", "localhost.evil.example"}) {
        const Outcome outcome =
            perform({.url = "http://" + host + ":" + port + "/", .timeout = 3s});
        ASSERT_TRUE(outcome.ok()) << host << ": " << outcome.error().message;
        EXPECT_EQ(outcome->body, "via proxy") << host;
    }
    // Any address of 127.0.0.0/8 is this machine: tried directly (nothing listens there).
    EXPECT_FALSE(perform({.url = "http://127.1.2.3:" + port + "/", .timeout = 3s}).ok());
    // Only the three look-alike names reached the proxy. The first one arrived as an absolute URL,
    // the form a proxy is sent, rather than as a bare path.
    ASSERT_EQ(proxy.request_count(), 3u);
    EXPECT_EQ(proxy.requests()[0].target, "http://127.evil.example:" + port + "/");
}

TEST(HttpHeaders, ReplyHeaderReaderKeepsTheFinalReplysHeaders) {
    // The reader is fed one line at a time, including the status line and the blank line that ends
    // a block.
    ReplyHeaderReader reader;
    EXPECT_FALSE(reader.complete());
    for (const char* line : {"HTTP/1.1 100 Continue\r\n", "X-Early: 1\r\n", "\r\n"}) {
        reader.read_line(line);
    }
    // After an interim 100 block the status reads 100 but the reader is not complete, and the
    // early header is not kept.
    EXPECT_EQ(reader.status(), 100);
    EXPECT_FALSE(reader.complete());
    // Values are trimmed of spaces and tabs. A line with an empty name or no colon is skipped,
    // while an empty value is kept.
    for (const char* line : {"HTTP/1.1 404 Not Found\r\n", "Content-Type:  text/plain \t\r\n",
                             ": no name\r\n", "junk\r\n", "Empty:\r\n"}) {
        reader.read_line(line);
    }
    EXPECT_EQ(reader.status(), 404);
    EXPECT_FALSE(reader.complete());
    reader.read_line("\r\n");
    EXPECT_TRUE(reader.complete());
    EXPECT_EQ(reader.headers(),
              (std::vector<Header>{{"Content-Type", "text/plain"}, {"Empty", ""}}));
    // The status must be exactly three digits and at least 100; each malformed status line sets it
    // back to 0.
    for (const char* line : {"HTTP/1.1 20 Short", "HTTP/1.1 2000 Long", "HTTP/1.1 2x0 Bad",
                             "HTTP/1.1", "HTTP/1.1 099 Low"}) {
        reader.read_line(line);
        EXPECT_EQ(reader.status(), 0) << line;
    }
    // A status line with no reason phrase and no line ending still gives its code.
    reader.read_line("HTTP/1.1 204");
    EXPECT_EQ(reader.status(), 204);
}

TEST(HttpHeaders, BearerAndBasic) {
    EXPECT_EQ(bearer("abc"), (Header{"Authorization", "Bearer abc"}));
    // Passwords of two, one and three characters cover each padding case of the encoding: two,
    // none and one trailing '='.
    EXPECT_EQ(basic("riot", "pw"), (Header{"Authorization", "Basic cmlvdDpwdw=="}));
    EXPECT_EQ(basic("riot", "p"), (Header{"Authorization", "Basic cmlvdDpw"}));
    EXPECT_EQ(basic("riot", "pww"), (Header{"Authorization", "Basic cmlvdDpwd3c="}));
}

}  // namespace
}  // namespace plinthora::platform::http
