// Reactive loads: restarts on writes of what the body read, abandoned runs, kept results, and the
// delayed-loading rule on virtual time.
#include "reactive/load.hpp"

#include "html/query.hpp"
#include "reactive/awaitables.hpp"
#include "reactive/clock.hpp"
#include "reactive/delayed_loading.hpp"
#include "reactive/root.hpp"
#include "reactive/runtime.hpp"
#include "reactive/signal.hpp"
#include "support/main_loop.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace plinthora::reactive {
namespace {

using testing::pump_main_loop;
using testing::wait_for;

// A fetch that takes `ms` of virtual time and answers with its input.
Task<std::string> slow_echo(Clock& clock, std::string input, std::int64_t ms) {
    co_await sleep(clock, ms);
    co_return input;
}

struct LoadFixture : ::testing::Test {
    VirtualClock clock;
    Runtime runtime;
};

TEST_F(LoadFixture, RunsAtCreationAndRestartsOnAnyWriteOfWhatItReadAlsoAnEqualOne) {
    const Signal<std::string> filter("all");
    const Signal<int> unrelated(0);
    Load<std::string> load([this, filter, unrelated]() -> Task<std::string> {
        return slow_echo(clock, filter.get(), 100);
    });
    EXPECT_EQ(load.runs(), 0u);  // starts at the next turn, not in the constructor
    pump_main_loop();
    EXPECT_EQ(load.runs(), 1u);
    clock.advance(100);
    EXPECT_EQ(load.peek(), "all");

    filter.set("all");
    unrelated.set(1);
    pump_main_loop();
    EXPECT_EQ(load.runs(), 2u);
    filter.set("voided");
    filter.set("empty");  // coalesced with the write before
    pump_main_loop();
    EXPECT_EQ(load.runs(), 3u);
    clock.advance(100);
    EXPECT_EQ(load.peek(), "empty");
}

TEST_F(LoadFixture, ThePreviousResultStaysAndAnAbandonedRunNeverLandsNorOvertakes) {
    const Signal<int> page(1);
    // Page 1 answers after 500 ms, every later page after 100 ms.
    Load<std::string> load([this, page]() -> Task<std::string> {
        const int p = page.get();
        return slow_echo(clock, "page " + std::to_string(p), p == 1 ? 500 : 100);
    });
    pump_main_loop();
    clock.advance(500);
    ASSERT_EQ(load.peek(), "page 1");

    page.set(1);  // a new slow run of page 1 ...
    pump_main_loop();
    clock.advance(50);
    page.set(2);  // ... abandoned for a fast page 2
    pump_main_loop();
    EXPECT_EQ(load.peek(), "page 1");  // kept until the new result
    clock.advance(100);
    EXPECT_EQ(load.peek(), "page 2");
    clock.advance(1000);  // the abandoned page-1 run would have ended by now
    EXPECT_EQ(load.peek(), "page 2");
    EXPECT_EQ(clock.pending_timers(), 0u);
}

TEST_F(LoadFixture, ALateWorkerResultOfAnAbandonedRunIsDropped) {
    const Signal<int> input(1);
    std::atomic<bool> first_started{false};
    std::atomic<bool> release_first{false};
    Load<int> load([input, &first_started, &release_first]() -> Task<int> {
        return [](int value, std::atomic<bool>& started, std::atomic<bool>& release) -> Task<int> {
            co_return co_await on_worker([value, &started, &release] {
                if (value == 1) {
                    started = true;
                    while (!release) std::this_thread::yield();
                }
                return value * 10;
            });
        }(input.get(), first_started, release_first);
    });
    ASSERT_TRUE(wait_for([&] { return first_started.load(); }));
    input.set(2);
    ASSERT_TRUE(wait_for([&] { return load.peek() == 20; }));
    release_first = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pump_main_loop();
    EXPECT_EQ(load.peek(), 20);
}

TEST_F(LoadFixture, AReadAfterTheFirstPauseIsNotTrackedAndAThrowingBodyDeliversNothing) {
    const Signal<int> early(0);
    const Signal<int> late(0);
    Load<int> load([this, early, late]() -> Task<int> {
        return [](Clock& c, Signal<int> e, Signal<int> l) -> Task<int> {
            const int first = e.get();
            co_await sleep(c, 10);
            if (l.peek() < 0) throw std::runtime_error("failed fetch");
            co_return first + l.get();
        }(clock, early, late);
    });
    pump_main_loop();
    clock.advance(10);
    EXPECT_EQ(load.peek(), 0);
    late.set(5);
    pump_main_loop();
    EXPECT_EQ(load.runs(), 1u);
    late.set(-1);
    early.set(1);
    pump_main_loop();
    clock.advance(10);
    EXPECT_EQ(load.runs(), 2u);
    EXPECT_EQ(load.peek(), 0);  // the throwing run kept the previous result
}

struct SignedOutApp {
    // A fetch without a session answers none at once, without a pause.
    Load<std::optional<int>> load{[]() -> Task<std::optional<int>> { co_return std::nullopt; }};
    std::vector<bool>& seen;  // whether the load had a result, per render

    explicit SignedOutApp(std::vector<bool>& out) : seen(out) {}
    html::Node render() {
        seen.push_back(load.get().has_value());
        return html::Node();
    }
};

TEST_F(LoadFixture, ALoadMadeInARenderEndsRightAfterItAndThatRenderIsFollowedByAnother) {
    std::vector<bool> seen;
    auto root = mount(
        runtime, [](const html::Node&) {},
        [&seen] { return std::make_unique<SignedOutApp>(seen); });
    pump_main_loop();
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(LoadFixture, DestroyingTheLastHandleStopsTheRunningBody) {
    {
        Load<std::string> load(
            [this]() -> Task<std::string> { return slow_echo(clock, "x", 100); });
        pump_main_loop();
        EXPECT_EQ(clock.pending_timers(), 1u);
    }
    EXPECT_EQ(clock.pending_timers(), 0u);
}

// ---- delayed loading, as a data page uses it ----

// A data page: its load fetches for `range`; range 2 takes `first_fetch_ms`, any other 5 s.
struct PageApp {
    Clock& clock;
    Signal<int> range;
    std::int64_t first_fetch_ms;
    Load<std::string> data;
    DelayedLoading delayed;
    std::vector<std::pair<std::int64_t, bool>>& skeleton;  // (time, shown) per render

    PageApp(Clock& c, Signal<int> r, std::int64_t ms,
            std::vector<std::pair<std::int64_t, bool>>& out)
        : clock(c),
          range(std::move(r)),
          first_fetch_ms(ms),
          data([this] {
              const int value = range.get();
              return slow_echo(clock, std::to_string(value), value == 2 ? first_fetch_ms : 5000);
          }),
          delayed(c),
          skeleton(out) {}

    html::Node render() {
        const bool shown = delayed.use(!data.get().has_value());
        skeleton.emplace_back(clock.now_ms(), shown);
        return html::Element("p").text(data.get().value_or("-"));
    }
};

struct DelayedLoadingFixture : LoadFixture {
    Signal<int> range{2};
    std::vector<std::pair<std::int64_t, bool>> skeleton;
    std::vector<html::Node> commits;
    std::unique_ptr<Root> root;

    void start(std::int64_t first_fetch_ms) {
        root = mount(
            runtime, [this](const html::Node& tree) { commits.push_back(tree); },
            [this, first_fetch_ms] {
                return std::make_unique<PageApp>(clock, range, first_fetch_ms, skeleton);
            });
        pump_main_loop();
    }
    // Advances virtual time in steps of 10 ms, letting renders happen between them.
    void run_until(std::int64_t ms) {
        while (clock.now_ms() < ms) {
            clock.advance(10);
            pump_main_loop();
        }
    }
    bool shown_at(std::int64_t ms) const {
        bool shown = false;
        for (const auto& [time, value] : skeleton) {
            if (time <= ms) shown = value;
        }
        return shown;
    }
};

TEST_F(DelayedLoadingFixture, ASlowFirstResultShowsTheSkeletonFromOneSecondUntilItArrives) {
    start(3000);
    run_until(990);
    EXPECT_FALSE(shown_at(990));
    run_until(1000);
    EXPECT_TRUE(shown_at(1000));
    run_until(2990);
    EXPECT_TRUE(shown_at(2990));
    run_until(3000);
    EXPECT_FALSE(shown_at(3000));
    EXPECT_EQ(html::text_content(commits.back()), "2");
}

TEST_F(DelayedLoadingFixture, AFastFirstResultNeverShowsItAndASlowRestartDoesNotBringItBack) {
    start(900);
    run_until(2000);
    EXPECT_EQ(html::text_content(commits.back()), "2");
    range.set(3);  // restarts the load with a 5 s fetch
    pump_main_loop();
    run_until(6990);
    EXPECT_EQ(html::text_content(commits.back()), "2");  // the previous result stays
    run_until(7000);
    EXPECT_EQ(html::text_content(commits.back()), "3");
    for (const auto& [time, shown] : skeleton) EXPECT_FALSE(shown) << "at " << time;
}

}  // namespace
}  // namespace plinthora::reactive
