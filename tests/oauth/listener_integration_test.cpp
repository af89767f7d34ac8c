#include "fakes/fake_twitch_auth.hpp"
#include "oauth/listener.hpp"
#include "support/main_loop.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace plinthora::oauth {
namespace {

using fakes::http_get;

const std::string state = "0123456789abcdef0123456789abcdef";

sockaddr_storage loopback(const std::string& host, std::uint16_t port, socklen_t& length) {
    sockaddr_storage storage{};
    if (host.find(':') != std::string::npos) {
        auto& address = reinterpret_cast<sockaddr_in6&>(storage);
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(port);
        inet_pton(AF_INET6, host.c_str(), &address.sin6_addr);
        length = sizeof(sockaddr_in6);
    } else {
        auto& address = reinterpret_cast<sockaddr_in&>(storage);
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        inet_pton(AF_INET, host.c_str(), &address.sin_addr);
        length = sizeof(sockaddr_in);
    }
    return storage;
}

// True when a fresh socket, even one asking to share the port, can bind and listen on it.
bool can_bind(const std::string& host, std::uint16_t port) {
    socklen_t length = 0;
    const sockaddr_storage address = loopback(host, port, length);
    const int fd = socket(address.ss_family, SOCK_STREAM, 0);
    if (fd < 0) return false;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof(yes));
    const bool bound =
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && listen(fd, 1) == 0;
    close(fd);
    return bound;
}

// A socket listening on host:port as another program would hold it, asking to share the port;
// -1 when it cannot.
int hold(const std::string& host, std::uint16_t port) {
    socklen_t length = 0;
    const sockaddr_storage address = loopback(host, port, length);
    const int fd = socket(address.ss_family, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof(yes));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
        listen(fd, 1) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Sends raw bytes to host:port as a hostile local client would, and reads the reply to its end.
// A client that half-closes its side at once gets no answer (the server sees it gone), only the
// server's reading of what it sent.
std::string exchange(const std::string& host, std::uint16_t port, const std::string& raw,
                     bool half_close = false) {
    socklen_t length = 0;
    const sockaddr_storage address = loopback(host, port, length);
    const int fd = socket(address.ss_family, SOCK_STREAM, 0);
    if (fd < 0) return {};
    timeval wait{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    std::string reply;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        (void)!write(fd, raw.data(), raw.size());
        if (half_close) shutdown(fd, SHUT_WR);
        char buffer[4096];
        for (ssize_t got; (got = read(fd, buffer, sizeof(buffer))) > 0;) {
            reply.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(fd);
    return reply;
}

// Waits for the next thing the receiver reports other than empty.
reactive::Received<CallbackResult> next(CallbackServer& server);

// The next result, or nothing when the receiver reports none in time.
std::optional<CallbackResult> message(CallbackServer& server) {
    auto received = next(server);
    return received.message;
}

reactive::Received<CallbackResult> next(CallbackServer& server) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (true) {
        auto received = server.try_recv();
        if (!received.empty() || std::chrono::steady_clock::now() > deadline) return received;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

class Listeners : public ::testing::Test {
protected:
    void SetUp() override {
        auto bound = bind_callback_listeners(0);
        ASSERT_TRUE(bound);
        port_ = bound->front()->port();
        hosts_.clear();
        for (const auto& listener : *bound) {
            EXPECT_EQ(listener->port(), port_);
            hosts_.push_back(listener->host());
        }
        server_.emplace(start_callback_server(std::move(*bound), state));
    }

    std::uint16_t port_ = 0;
    std::vector<std::string> hosts_;
    std::optional<CallbackServer> server_;
};

TEST_F(Listeners, BindEveryLoopbackAddressOnOnePortAndOwnIt) {
    ASSERT_NE(port_, 0);
    EXPECT_EQ(hosts_.front(), "127.0.0.1");
    if (can_bind("::1", 0)) {
        EXPECT_EQ(hosts_, (std::vector<std::string>{"127.0.0.1", "::1"}));
    }
    // No other socket can take the port while they run, not even one asking to share it.
    for (const std::string& host : hosts_) EXPECT_FALSE(can_bind(host, port_)) << host;
    EXPECT_TRUE(server_->try_recv().empty());
}

TEST_F(Listeners, AnswerOtherPathsWith404AndKeepWaiting) {
    const fakes::PlainReply favicon = http_get("127.0.0.1", port_, "/favicon.ico");
    EXPECT_EQ(favicon.status, 404);
    EXPECT_EQ(favicon.body, "");
    EXPECT_EQ(http_get("127.0.0.1", port_, "/").status, 404);
    EXPECT_EQ(http_get("127.0.0.1", port_, "/CALLBACK?code=a&state=" + state).status, 404);
    EXPECT_TRUE(server_->try_recv().empty());

    const fakes::PlainReply callback =
        http_get("127.0.0.1", port_, "/callback?code=abc&state=" + state);
    EXPECT_EQ(callback.status, 200);
    EXPECT_EQ(callback.body, success_page());
    EXPECT_EQ(callback.content_type, "text/html; charset=utf-8");
    EXPECT_EQ(message(*server_), CallbackResult{"abc"});
}

TEST_F(Listeners, AnswerTheFirstCallbackThenStopAndFreeThePort) {
    const fakes::PlainReply callback =
        http_get("127.0.0.1", port_, "/callbackx?state=" + state + "&code=");
    EXPECT_EQ(callback.status, 200);
    EXPECT_EQ(message(*server_), CallbackResult{""});
    // The answering listener is gone and its address free at once.
    EXPECT_EQ(http_get("127.0.0.1", port_, "/callback?code=x&state=" + state).status, 0);
    EXPECT_TRUE(can_bind("127.0.0.1", port_));
    EXPECT_TRUE(server_->try_recv().empty() || hosts_.size() == 1);
}

TEST_F(Listeners, AnswerAFailedCallbackWith400AndTheFailurePage) {
    const fakes::PlainReply denied =
        http_get("127.0.0.1", port_, "/callback?error=access_denied&state=" + state + "&code=a");
    EXPECT_EQ(denied.status, 400);
    EXPECT_EQ(denied.body, failure_page());
    EXPECT_EQ(denied.content_type, "text/html; charset=utf-8");
    EXPECT_EQ(message(*server_), CallbackResult{});
}

TEST_F(Listeners, ReportClosedOnceEveryListenerHasAnswered) {
    for (const std::string& host : hosts_) {
        EXPECT_EQ(http_get(host, port_, "/callback?state=" + state).status, 400);  // no code
        EXPECT_EQ(message(*server_), CallbackResult{});
    }
    EXPECT_TRUE(next(*server_).closed());
}

TEST_F(Listeners, EndingTheAttemptStopsTheListenerThatGotNoCallback) {
    if (hosts_.size() < 2) GTEST_SKIP() << "no IPv6 loopback here";
    EXPECT_EQ(http_get("::1", port_, "/callback?code=v6&state=" + state).status, 200);
    EXPECT_EQ(message(*server_), CallbackResult{"v6"});
    EXPECT_FALSE(can_bind("127.0.0.1", port_));
    server_.reset();
    EXPECT_TRUE(can_bind("127.0.0.1", port_));
    EXPECT_TRUE(can_bind("::1", port_));
}

TEST_F(Listeners, TakeTheCodeThroughTheAuthorizationPage) {
    fakes::FakeTwitchAuth twitch;
    twitch.expect_client_id("client-1");
    twitch.set_code("the code");
    const fakes::BrowserVisit visit =
        twitch.browse(twitch_authorize_url(state, twitch.origin(), "client-1"), port_);
    EXPECT_EQ(visit.page_status, 302);
    EXPECT_EQ(visit.callback_status, 200) << visit.location;
    EXPECT_EQ(message(*server_), CallbackResult{"the code"});
    ASSERT_EQ(twitch.authorize_visits().size(), 1u);
    EXPECT_EQ(twitch.authorize_visits()[0].value("scope"), "user:write:chat user:bot");
}

TEST_F(Listeners, FailWhenTheStreamerDenies) {
    fakes::FakeTwitchAuth twitch(fakes::FakeTwitchAuth::Transport::Http);
    twitch.set_deny(true);
    const fakes::BrowserVisit visit =
        twitch.browse(twitch_authorize_url(state, twitch.origin(), "c"), port_);
    EXPECT_EQ(visit.callback_status, 400);
    EXPECT_EQ(message(*server_), CallbackResult{});
}

TEST(CallbackListeners, AnswerNothingBeforeTheyAreStarted) {
    auto bound = bind_callback_listeners(0);
    ASSERT_TRUE(bound);
    const std::uint16_t port = bound->front()->port();
    EXPECT_EQ(http_get("127.0.0.1", port, "/callback?code=abc&state=" + state).status, 404);
}

TEST(CallbackListeners, TwoAttemptsInOneRunBothBind) {
    std::uint16_t port = 0;
    std::size_t addresses = 0;
    int idle = -1;
    {
        auto first = bind_callback_listeners(0);
        ASSERT_TRUE(first);
        port = first->front()->port();
        addresses = first->size();
        CallbackServer attempt = start_callback_server(std::move(*first), state);
        EXPECT_EQ(http_get("127.0.0.1", port, "/favicon.ico").status, 404);
        // A browser connection that never sends a request must not hold the port either.
        socklen_t length = 0;
        const sockaddr_storage address = loopback("127.0.0.1", port, length);
        idle = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_EQ(connect(idle, reinterpret_cast<const sockaddr*>(&address), length), 0);
        // The attempt ends without a callback (it timed out, or the browser never opened).
    }
    auto second = bind_callback_listeners(port);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->size(), addresses);
    CallbackServer attempt = start_callback_server(std::move(*second), state);
    EXPECT_EQ(http_get("127.0.0.1", port, "/callback?code=2&state=" + state).status, 200);
    EXPECT_EQ(message(attempt), CallbackResult{"2"});
    close(idle);
}

TEST(CallbackListeners, FailWhenNoAddressCanBeBound) {
    auto first = bind_callback_listeners(0);
    ASSERT_TRUE(first);
    EXPECT_FALSE(bind_callback_listeners(first->front()->port()));
}

TEST(CallbackListeners, SurviveHostileRequests) {
    auto bound = bind_callback_listeners(0);
    ASSERT_TRUE(bound);
    const std::uint16_t port = bound->front()->port();
    CallbackServer attempt = start_callback_server(std::move(*bound), state);
    for (const std::string& raw :
         {std::string("GARBAGE\r\n\r\n"), std::string(100000, 'A'),
          std::string("\0\0\0\r\n\r\n", 7),
          std::string("GET /callback?code=%00%ZZ&state=\xFF HTTP/1.1\r\nHost: x\r\n\r\n")}) {
        static_cast<void>(exchange("127.0.0.1", port, raw, true));
    }
    // Nothing of that ended the attempt: the callback with the state still gets through.
    EXPECT_TRUE(attempt.try_recv().empty());
    EXPECT_EQ(http_get("127.0.0.1", port, "/callback?code=abc&state=" + state).status, 200);
    EXPECT_EQ(message(attempt), CallbackResult{"abc"});
}

// Hostile clients on the loopback, as any local program can be. Each connects without waiting
// (a listener that accepted nothing leaves it pending) and sends its bytes.
class HostileClients {
public:
    HostileClients(std::uint16_t port, std::size_t count, const std::string& bytes) {
        socklen_t length = 0;
        const sockaddr_storage address = loopback("127.0.0.1", port, length);
        for (std::size_t i = 0; i < count; ++i) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            if (fd < 0) break;
            connect(fd, reinterpret_cast<const sockaddr*>(&address), length);
            fds_.push_back(fd);
        }
        std::vector<pollfd> polled;
        for (const int fd : fds_) polled.push_back({fd, POLLOUT, 0});
        poll(polled.data(), polled.size(), 1'000);
        for (const pollfd& p : polled) {
            if (!bytes.empty() && (p.revents & POLLOUT) != 0) {
                (void)!send(p.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            }
        }
        connected_at_ = std::chrono::steady_clock::now();
    }
    ~HostileClients() {
        stop_trickling();
        for (const int fd : fds_) close(fd);
    }

    // One byte a second on every connection, until the listener closes it.
    void trickle(const std::string& bytes) {
        trickler_ = std::thread([this, bytes] {
            for (std::size_t at = 0; !stop_ && at < bytes.size(); ++at) {
                for (const int fd : fds_) send(fd, &bytes[at], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                for (int tick = 0; tick < 100 && !stop_; ++tick) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
        });
    }
    void stop_trickling() {
        stop_ = true;
        if (trickler_.joinable()) trickler_.join();
    }

    // How many the listener has closed: the only thing it ever sends them is the end.
    std::size_t closed() const {
        std::vector<pollfd> polled;
        for (const int fd : fds_) polled.push_back({fd, POLLIN, 0});
        poll(polled.data(), polled.size(), 0);
        return static_cast<std::size_t>(std::count_if(polled.begin(), polled.end(), [](auto& p) {
            return (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
        }));
    }
    std::size_t count() const { return fds_.size(); }
    std::chrono::steady_clock::time_point connected_at() const { return connected_at_; }

private:
    std::vector<int> fds_;
    std::chrono::steady_clock::time_point connected_at_;
    std::atomic<bool> stop_{false};
    std::thread trickler_;
};

std::size_t open_descriptors() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator{}));
}

// Slow or idle local clients neither hold the listener nor keep the browser out: each must bring
// its request head whole within a few seconds, however slowly its bytes come, and the listener
// keeps a bounded number of connections, closing the oldest, so its descriptors stay few.
TEST(CallbackListeners, HostileClientsNeitherHoldTheListenerNorKeepTheCallbackOut) {
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < 2'500) GTEST_SKIP() << "too few file descriptors allowed here";

    const std::string slow_callback = "GET /callback?code=slow&state=" + state + " HTTP/1.1\r\n";
    struct Case {
        const char* name;
        std::size_t clients;
        std::string sends;
        bool trickles;
    };
    const std::vector<Case> cases = {
        {"eight clients sending a byte a second", 8, "", true},
        {"1,000 connections each holding half a request line", 1'000, "GET /callb", false},
        {"2,000 connections", 2'000, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bound = bind_callback_listeners(0);
        ASSERT_TRUE(bound);
        const std::uint16_t port = bound->front()->port();
        CallbackServer attempt = start_callback_server(std::move(*bound), state);
        const std::size_t before = open_descriptors();

        HostileClients hostile(port, c.clients, c.sends);
        ASSERT_EQ(hostile.count(), c.clients);
        if (c.trickles) hostile.trickle(slow_callback);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));

        // Meanwhile another request is answered at once.
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(http_get("127.0.0.1", port, "/favicon.ico").status, 404);
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));

        if (c.clients > max_callback_connections) {
            EXPECT_TRUE(testing::wait_for(
                [&] { return hostile.closed() >= c.clients - max_callback_connections; },
                std::chrono::seconds(2)))
                << hostile.closed() << " closed";
            EXPECT_LE(open_descriptors(), before + c.clients + max_callback_connections + 8);
        }
        if (c.trickles) {
            // Still sending, yet cut off once the head is late.
            EXPECT_TRUE(testing::wait_for([&] { return hostile.closed() == c.clients; },
                                          request_head_deadline + std::chrono::seconds(2)));
            EXPECT_LT(std::chrono::steady_clock::now() - hostile.connected_at(),
                      request_head_deadline + std::chrono::seconds(1));
        }

        const fakes::PlainReply callback =
            http_get("127.0.0.1", port, "/callback?code=abc&state=" + state);
        EXPECT_EQ(callback.status, 200);
        EXPECT_EQ(message(attempt), CallbackResult{"abc"});
    }
}

// Any page the browser shows can make it request the callback address (an image, a form), so
// a callback that does not carry the attempt's state must not end it, on either address.
TEST_F(Listeners, IgnoreCallbacksWithoutTheAttemptsState) {
    const std::vector<std::string> forged = {
        "/callback?code=stolen&state=" + state.substr(1),
        "/callback?code=stolen",
        "/callback",
        "/callback?error=access_denied",
        "/callback?error=access_denied&state=wrong",
        "/callback?code=stolen&state=" + state + "x",
        "/callback?state=" + state + "&state=&code=stolen",
    };
    for (const std::string& host : hosts_) {
        for (const std::string& target : forged) {
            const std::string reply = exchange(host, port_,
                                               "GET " + target +
                                                   " HTTP/1.1\r\nHost: localhost\r\n"
                                                   "Connection: close\r\n\r\n");
            EXPECT_TRUE(reply.starts_with("HTTP/1.1 400 ")) << host << target;
            EXPECT_TRUE(reply.ends_with(failure_page())) << host << target;
        }
    }
    EXPECT_TRUE(server_->try_recv().empty());
    // The attempt's own callback still ends it, also when Twitch reports a refusal.
    EXPECT_EQ(http_get("127.0.0.1", port_, "/callback?code=abc&state=" + state).status, 200);
    EXPECT_EQ(message(*server_), CallbackResult{"abc"});
    if (hosts_.size() == 2) {
        EXPECT_EQ(http_get("::1", port_, "/callback?error=access_denied&state=" + state).status,
                  400);
        EXPECT_EQ(message(*server_), CallbackResult{});
        EXPECT_TRUE(next(*server_).closed());
    }
}

// Another process holding the port on one loopback address would receive the callback whenever
// the browser resolves "localhost" to that address: the attempt fails instead.
TEST(CallbackListeners, FailWhenAnotherSocketHoldsEitherAddress) {
    for (const std::string host : {"127.0.0.1", "::1"}) {
        if (!can_bind(host, 0)) continue;  // no IPv6 loopback here
        std::uint16_t port = 0;
        {
            auto free = bind_callback_listeners(0);
            ASSERT_TRUE(free);
            port = free->front()->port();
        }
        const int holder = hold(host, port);
        ASSERT_GE(holder, 0) << host;
        EXPECT_FALSE(bind_callback_listeners(port)) << host;
        // Nothing was left listening on the other address.
        for (const std::string other : {"127.0.0.1", "::1"}) {
            if (other != host && can_bind(other, 0)) {
                EXPECT_TRUE(can_bind(other, port)) << other;
            }
        }
        close(holder);
    }
}

}  // namespace
}  // namespace plinthora::oauth
