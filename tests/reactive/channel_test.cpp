// Channels: FIFO across threads, closed once every sender is gone, sends after the receiver.
#include "reactive/channel.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

namespace plinthora::reactive {
namespace {

TEST(Channel, KeepsEachProducersOrderAcrossThreadsAndClosesWhenAllSendersAreGone) {
    auto [tx, rx] = channel<std::pair<int, int>>();
    constexpr int producers = 4;
    constexpr int per_producer = 2000;
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        // Each thread owns its own copy of tx, so the channel stays open until every copy is
        // destroyed.
        threads.emplace_back([sender = tx, p] {
            for (int i = 0; i < per_producer; ++i) EXPECT_TRUE(sender.send({p, i}));
        });
    }
    // Dropping the main thread's copy is needed before the loop; otherwise closed() would never
    // turn true and the loop would spin forever.
    tx = Sender<std::pair<int, int>>();  // the last sender left is held by the threads
    std::map<int, int> next;
    int received = 0;
    // Polls without blocking; queued messages come out before closed() is reported, so breaking on
    // it still counts every message.
    for (;;) {
        auto r = rx.try_recv();
        if (r.closed()) break;
        if (r.empty()) {
            std::this_thread::yield();
            continue;
        }
        ASSERT_TRUE(r.has_message());
        auto [p, i] = *r.message;
        // next defaults to 0 per producer, so each producer's first message must carry index 0 and
        // later ones must follow one by one.
        EXPECT_EQ(next[p], i) << "producer " << p;
        next[p] = i + 1;
        ++received;
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(received, producers * per_producer);
}

TEST(Channel, MessagesQueuedBeforeTheLastSenderLeavesAreStillDelivered) {
    auto [tx, rx] = channel<std::string>();
    tx.send("a");
    tx.send("b");
    EXPECT_TRUE(rx.try_recv().has_message());
    EXPECT_TRUE(rx.try_recv().has_message());
    EXPECT_TRUE(rx.try_recv().empty());
    {
        // Moving into a scoped const makes the end of the block destroy the last sender, after "c"
        // is queued.
        const auto ends = std::move(tx);
        ends.send("c");
    }
    auto last = rx.try_recv();
    ASSERT_TRUE(last.has_message());
    EXPECT_EQ(*last.message, "c");
    EXPECT_TRUE(rx.try_recv().closed());
}

TEST(Channel, ASendAfterTheReceiverIsGoneIsDropped) {
    auto ends = channel<int>();
    Sender<int> tx = ends.tx;
    { auto rx = std::move(ends.rx); }
    EXPECT_FALSE(tx.send(1));
    // A default-constructed Sender has no channel, so its send reports false; a default Receiver
    // reads as closed.
    EXPECT_FALSE(Sender<int>().send(1));
    EXPECT_TRUE(Receiver<int>().try_recv().closed());
}

}  // namespace
}  // namespace plinthora::reactive
