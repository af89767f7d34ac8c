// The sign-in listeners on their real port, 41789.
#include "oauth/listener.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace plinthora::oauth {
namespace {

// 41789 lies in the ephemeral range, so another program's outgoing connection may hold it for a
// moment: wait until both addresses bind.
std::optional<CallbackListeners> bind_both() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        auto listeners = bind_callback_listeners();
        if ((listeners && listeners->size() == 2) || std::chrono::steady_clock::now() > deadline) {
            return listeners;
        }
        listeners.reset();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

TEST(CallbackListenersOnTheRealPort, BindBothLoopbackAddressesAndFailWhenTaken) {
    auto first = bind_both();
    ASSERT_TRUE(first) << "port 41789 is busy on this machine";
    for (const auto& listener : *first) EXPECT_EQ(listener->port(), 41789);
    EXPECT_EQ(first->front()->host(), "127.0.0.1");

    // Taken on both addresses: no listener at all.
    EXPECT_FALSE(bind_callback_listeners());

    // Taken on one address only (here: the IPv6 one is released): no listener either, since the
    // browser may reach the holder of the other address.
    if (first->size() == 2) {
        first->pop_back();
        EXPECT_FALSE(bind_callback_listeners());
    }
    first.reset();
    auto again = bind_both();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->front()->port(), 41789);
}

}  // namespace
}  // namespace plinthora::oauth
