// Signals outside a render: values, identity, and what tracking records.
#include "reactive/signal.hpp"

#include "reactive/runtime.hpp"
#include "reactive/tracking.hpp"

#include <gtest/gtest.h>

#include <string>

namespace plinthora::reactive {
namespace {

// Counts every invalidate() call so a test can see how many writes reached it; source_count and
// drop_sources come from detail::Observer.
struct CountingObserver final : detail::Observer {
    int invalidations = 0;
    void invalidate() override { ++invalidations; }
};

TEST(Signal, CopiesShareOneCellAndEveryWriteNotifiesAlsoAnEqualOne) {
    Runtime runtime;
    const Signal<std::string> name("a");
    const Signal<std::string> copy = name;
    EXPECT_EQ(copy, name);
    // A signal built separately with the same value compares unequal, so == compares the shared
    // cell and not the held string.
    EXPECT_FALSE(Signal<std::string>("a") == name);

    CountingObserver observer;
    {
        // While this scope is alive, get() records the signal as a source of observer.
        const detail::TrackingScope scope(&observer);
        EXPECT_EQ(name.get(), "a");
        EXPECT_EQ(name.get(), "a");  // one subscription however often it is read
    }
    EXPECT_EQ(observer.source_count(), 1u);
    // Writing "a" over "a" still invalidates, so set does not skip equal values; the write goes
    // through the copy and reaches observers of name because both share one cell.
    copy.set("a");
    EXPECT_EQ(observer.invalidations, 1);
    name.update([](std::string& v) { v += "b"; });
    EXPECT_EQ(observer.invalidations, 2);
    EXPECT_EQ(copy.peek(), "ab");
}

TEST(Signal, PeekAndReadsOutsideATrackingScopeSubscribeNothing) {
    Runtime runtime;
    const Signal<int> value(1);
    CountingObserver observer;
    {
        // peek() inside a scope and get() outside one both leave the observer with no sources, so
        // the later set has no one to notify.
        const detail::TrackingScope scope(&observer);
        (void)value.peek();
    }
    (void)value.get();
    value.set(2);
    EXPECT_EQ(observer.invalidations, 0);
    EXPECT_EQ(observer.source_count(), 0u);
}

TEST(Signal, AnObserverThatDropsItsSourcesIsNoLongerNotified) {
    Runtime runtime;
    const Signal<int> value(1);
    CountingObserver observer;
    {
        const detail::TrackingScope scope(&observer);
        (void)value.get();
    }
    // After its sources are dropped, the observer is no longer notified by a signal it had read.
    observer.drop_sources();
    value.set(1);
    EXPECT_EQ(observer.invalidations, 0);
}

}  // namespace
}  // namespace plinthora::reactive
