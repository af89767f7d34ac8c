// The sign-in listeners on their real port, 41789.
#include "oauth/listener.hpp"

#include <gtest/gtest.h>

namespace plinthora::oauth {
namespace {

TEST(CallbackListenersOnTheRealPort, BindBothLoopbackAddressesAndFailWhenTaken) {
    auto first = bind_callback_listeners();
    ASSERT_TRUE(first) << "port 41789 is busy on this machine";
    for (const auto& listener : *first) EXPECT_EQ(listener->port(), 41789);
    EXPECT_EQ(first->front()->host(), "127.0.0.1");

    // Taken on both addresses: no listener at all.
    EXPECT_FALSE(bind_callback_listeners());

    // Taken on IPv4 only (here: the IPv6 one is released): the IPv6 listener alone.
    if (first->size() == 2) {
        first->pop_back();
        auto v6_only = bind_callback_listeners();
        ASSERT_TRUE(v6_only);
        ASSERT_EQ(v6_only->size(), 1u);
        EXPECT_EQ(v6_only->front()->host(), "::1");
    }
    first.reset();
    auto again = bind_callback_listeners();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->front()->port(), 41789);
}

}  // namespace
}  // namespace plinthora::oauth
