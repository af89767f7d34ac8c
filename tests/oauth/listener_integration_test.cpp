#include "fakes/fake_twitch_auth.hpp"
#include "oauth/listener.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace plinthora::oauth {
namespace {

using fakes::http_get;

const std::string state = "0123456789abcdef0123456789abcdef";

// True when a fresh socket, even one asking to share the port, can bind host:port.
bool can_bind(const std::string& host, std::uint16_t port) {
    const bool v6 = host.find(':') != std::string::npos;
    const int fd = socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof(yes));
    int rc = -1;
    if (v6) {
        sockaddr_in6 address{};
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(port);
        inet_pton(AF_INET6, host.c_str(), &address.sin6_addr);
        rc = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    } else {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        inet_pton(AF_INET, host.c_str(), &address.sin_addr);
        rc = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    }
    const bool bound = rc == 0 && listen(fd, 1) == 0;
    close(fd);
    return bound;
}

// Collects what the listeners hand over.
struct Results {
    std::mutex mutex;
    std::vector<CallbackResult> received;

    std::function<void(CallbackResult)> sink() {
        return [this](CallbackResult result) {
            const std::lock_guard lock(mutex);
            received.push_back(std::move(result));
        };
    }
    std::vector<CallbackResult> all() {
        const std::lock_guard lock(mutex);
        return received;
    }
};

class Listeners : public ::testing::Test {
protected:
    void SetUp() override {
        auto bound = bind_callback_listeners(0);
        ASSERT_TRUE(bound);
        listeners_ = std::move(*bound);
        port_ = listeners_.front()->port();
        for (auto& listener : listeners_) listener->start(results_.sink(), state);
    }

    CallbackListeners listeners_;
    std::uint16_t port_ = 0;
    Results results_;
};

TEST_F(Listeners, BindEveryLoopbackAddressOnOnePort) {
    EXPECT_EQ(listeners_.front()->host(), "127.0.0.1");
    ASSERT_NE(port_, 0);
    for (const auto& listener : listeners_) EXPECT_EQ(listener->port(), port_);
    if (can_bind("::1", 0)) {
        ASSERT_EQ(listeners_.size(), 2u);
        EXPECT_EQ(listeners_[1]->host(), "::1");
    }
}

TEST_F(Listeners, OwnTheirPortAlone) {
    for (const auto& listener : listeners_) {
        EXPECT_FALSE(can_bind(listener->host(), port_)) << listener->host();
    }
}

TEST_F(Listeners, AnswerOtherPathsWith404AndKeepWaiting) {
    const fakes::PlainReply favicon = http_get("127.0.0.1", port_, "/favicon.ico");
    EXPECT_EQ(favicon.status, 404);
    EXPECT_EQ(favicon.body, "");
    EXPECT_EQ(http_get("127.0.0.1", port_, "/").status, 404);
    EXPECT_TRUE(results_.all().empty());

    const fakes::PlainReply callback =
        http_get("127.0.0.1", port_, "/callback?code=abc&state=" + state);
    EXPECT_EQ(callback.status, 200);
    EXPECT_EQ(callback.body, success_page());
    EXPECT_EQ(callback.content_type, "text/html; charset=utf-8");
    EXPECT_EQ(results_.all(), std::vector<CallbackResult>{{"abc"}});
}

TEST_F(Listeners, AnswerTheFirstCallbackThenStopAndFreeThePort) {
    const fakes::PlainReply callback =
        http_get("127.0.0.1", port_, "/callbackx?state=" + state + "&code=");
    EXPECT_EQ(callback.status, 200);
    EXPECT_EQ(results_.all(), std::vector<CallbackResult>{{""}});
    // The answering listener is gone; its address can be bound again at once.
    EXPECT_EQ(http_get("127.0.0.1", port_, "/callback?code=x&state=" + state).status, 0);
    EXPECT_TRUE(can_bind("127.0.0.1", port_));
    EXPECT_EQ(results_.all().size(), 1u);
}

TEST_F(Listeners, AnswerAFailedCallbackWith400AndTheFailurePage) {
    const fakes::PlainReply denied =
        http_get("127.0.0.1", port_, "/callback?error=access_denied&state=" + state + "&code=a");
    EXPECT_EQ(denied.status, 400);
    EXPECT_EQ(denied.body, failure_page());
    EXPECT_EQ(denied.content_type, "text/html; charset=utf-8");
    EXPECT_EQ(results_.all(), std::vector<CallbackResult>{CallbackResult{}});
}

TEST_F(Listeners, AnswerOnTheIpv6LoopbackToo) {
    if (listeners_.size() < 2) GTEST_SKIP() << "no IPv6 loopback here";
    const fakes::PlainReply callback =
        http_get("::1", port_, "/callback?code=v6&state=ffffffffffffffffffffffffffffffff");
    EXPECT_EQ(callback.status, 400);  // wrong state
    EXPECT_EQ(results_.all(), std::vector<CallbackResult>{CallbackResult{}});
    // The IPv4 listener still waits.
    EXPECT_EQ(http_get("127.0.0.1", port_, "/callback?code=v4&state=" + state).status, 200);
    EXPECT_EQ(results_.all().size(), 2u);
}

TEST_F(Listeners, AnswerNothingBeforeTheyAreStarted) {
    auto bound = bind_callback_listeners(0);
    ASSERT_TRUE(bound);
    const std::uint16_t port = bound->front()->port();
    EXPECT_EQ(http_get("127.0.0.1", port, "/callback?code=abc&state=" + state).status, 404);
}

TEST(CallbackListeners, StoppedWithoutACallbackFreeThePortForTheNextAttempt) {
    std::uint16_t port = 0;
    std::size_t addresses = 0;
    int idle = -1;
    {
        auto first = bind_callback_listeners(0);
        ASSERT_TRUE(first);
        port = first->front()->port();
        addresses = first->size();
        Results results;
        for (auto& listener : *first) listener->start(results.sink(), state);
        EXPECT_EQ(http_get("127.0.0.1", port, "/favicon.ico").status, 404);
        // A browser connection that never sends a request must not hold the port either.
        idle = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        ASSERT_EQ(connect(idle, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    }
    auto second = bind_callback_listeners(port);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->size(), addresses);
    for (const auto& listener : *second) EXPECT_EQ(listener->port(), port);
    close(idle);
}

TEST(CallbackListeners, FailWhenNoAddressCanBeBound) {
    auto first = bind_callback_listeners(0);
    ASSERT_TRUE(first);
    const std::uint16_t port = first->front()->port();
    EXPECT_FALSE(bind_callback_listeners(port));
}

}  // namespace
}  // namespace plinthora::oauth
