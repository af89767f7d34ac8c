// Tasks on the main loop: start order, awaiting children, exceptions, pauses on virtual time.
#include "reactive/task.hpp"

#include "reactive/awaitables.hpp"
#include "reactive/clock.hpp"
#include "reactive/runtime.hpp"
#include "support/main_loop.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace plinthora::reactive {
namespace {

using testing::run_task;
using testing::wait_for;

// Sleeps 10 ms on the given clock before yielding a + b; with a SystemClock that sleep takes real
// time.
Task<int> add_later(Clock& clock, int a, int b) {
    co_await sleep(clock, 10);
    co_return a + b;
}

Task<void> record(std::vector<std::string>& log, std::string name) {
    log.push_back(name);
    co_return;
}

// Throws before its first suspension; the test below shows the exception reaching the task that
// awaits it.
Task<int> fail() {
    throw std::runtime_error("boom");
    co_return 0;
}

TEST(Task, ChildResultsAndExceptionsReachTheAwaitingTask) {
    Runtime runtime;
    SystemClock clock;
    // add_later(c, 2, 3) gives 5 and fail() gives "boom", so the parent yields "5 boom".
    auto parent = [](Clock& c) -> Task<std::string> {
        const int sum = co_await add_later(c, 2, 3);
        std::string caught;
        try {
            co_await fail();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        co_return std::to_string(sum) + " " + caught;
    };
    EXPECT_EQ(run_task(parent(clock)), "5 boom");
}

Task<int> one() {
    co_return 1;
}

TEST(Task, ALoopOverChildrenThatEndAtOnceKeepsTheStackFlat) {
    Runtime runtime;
    auto loop = [](int n) -> Task<long> {
        long sum = 0;
        // Each child finishes without suspending; a million iterations can only pass if awaiting
        // such a child adds no stack depth per iteration.
        for (int i = 0; i < n; ++i) sum += co_await one();
        co_return sum;
    };
    EXPECT_EQ(run_task(loop(1'000'000)), 1'000'000);
}

TEST(Task, SpawnedTasksStartAtTheNextTurnInStartOrder) {
    Runtime runtime;
    std::vector<std::string> log;
    // The free spawn and runtime.spawn are mixed here, and the tasks still start in call order.
    spawn(record(log, "a"));
    spawn(record(log, "b"));
    runtime.spawn(record(log, "c"));
    EXPECT_TRUE(log.empty());  // nothing runs before the main loop turns
    ASSERT_TRUE(wait_for([&] { return log.size() == 3; }));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    // live_tasks falls to zero once every spawned task has finished.
    EXPECT_EQ(runtime.live_tasks(), 0u);
}

TEST(Task, TasksStartedDuringARenderStartWhenItEnds) {
    Runtime runtime;
    std::vector<std::string> log;
    {
        // Tasks spawned while a RenderScope is alive wait for the scope to end, so "render" is
        // logged before both of them.
        const Runtime::RenderScope render(runtime);
        spawn(record(log, "first"));
        spawn(record(log, "second"));
        log.push_back("render");
    }
    // Started right after the render, before any further main-loop turn.
    EXPECT_EQ(log, (std::vector<std::string>{"render", "first", "second"}));
}

TEST(Task, AnExceptionInASpawnedTaskIsSwallowed) {
    Runtime runtime;
    bool after = false;
    auto thrower = []() -> Task<void> {
        throw std::runtime_error("lost");
        co_return;
    };
    // The first task's exception is not rethrown here and does not stop the next task; live_tasks
    // still reaches zero.
    spawn(thrower());
    spawn([](bool& flag) -> Task<void> {
        flag = true;
        co_return;
    }(after));
    ASSERT_TRUE(wait_for([&] { return after; }));
    EXPECT_EQ(runtime.live_tasks(), 0u);
}

TEST(Task, APauseFollowsTheWorkAndRunsOnVirtualTime) {
    VirtualClock clock;
    Runtime runtime;
    std::vector<std::int64_t> starts;
    // Each round works 300 ms (a pause standing for slow work), then pauses 1000 ms.
    auto loop = [](VirtualClock& c, std::vector<std::int64_t>& out) -> Task<void> {
        // Round starts are 0, then 0 + 300 + 1000 = 1300, then 2600; the third round's sleeps end
        // at 3900, and no fourth start follows because the loop stops after three rounds.
        for (int round = 0; round < 3; ++round) {
            out.push_back(c.now_ms());
            co_await sleep(c, 300);
            co_await sleep(c, 1000);
        }
    };
    spawn(loop(clock, starts));
    // Once the first start is logged, the task has run up to its first sleep and is waiting on the
    // virtual clock.
    ASSERT_TRUE(wait_for([&] { return starts.size() == 1; }));
    // A single advance fires timers in order, including those started by tasks resumed during the
    // same advance.
    clock.advance(10'000);
    EXPECT_EQ(starts, (std::vector<std::int64_t>{0, 1300, 2600}));
}

TEST(Task, ATenMinuteDelayTakesNoRealTime) {
    // Virtual time starts at 1'700'000'000'000 ms, so the deadline is this value plus 600'000.
    VirtualClock clock(1'700'000'000'000);
    Runtime runtime;
    bool woke = false;
    auto wait = [](Clock& c, bool& flag) -> Task<void> {
        co_await sleep(c, 10 * 60 * 1000);
        flag = true;
    };
    spawn(wait(clock, woke));
    ASSERT_TRUE(wait_for([&] { return clock.pending_timers() == 1; }));
    // One millisecond short of the deadline the timer has not fired; reaching the deadline exactly
    // fires it.
    clock.advance(10 * 60 * 1000 - 1);
    EXPECT_FALSE(woke);
    clock.advance(1);
    EXPECT_TRUE(woke);
    EXPECT_EQ(clock.now_ms(), 1'700'000'000'000 + 600'000);
}

TEST(Task, DestroyingTheRuntimeCancelsPausedTasks) {
    VirtualClock clock;
    bool woke = false;
    {
        Runtime runtime;
        spawn([](Clock& c, bool& flag) -> Task<void> {
            co_await sleep(c, 1000);
            flag = true;
        }(clock, woke));
        // Waiting until the timer exists means the task is truly paused when the runtime is
        // destroyed.
        ASSERT_TRUE(wait_for([&] { return clock.pending_timers() == 1; }));
    }
    // Destroying the runtime also cancelled the sleep's timer, and the task never resumes.
    EXPECT_EQ(clock.pending_timers(), 0u);
    clock.advance(5000);
    EXPECT_FALSE(woke);
}

TEST(Clock, VirtualTimersFireInTimeOrderAndSetNowMovesOnlyTheWallClock) {
    VirtualClock clock;
    std::vector<int> fired;
    clock.start_timer(30, [&] { fired.push_back(3); });
    clock.start_timer(10, [&] { fired.push_back(1); });
    const TimerId cancelled = clock.start_timer(20, [&] { fired.push_back(99); });
    clock.start_timer(10, [&] { fired.push_back(2); });
    // The 20 ms timer is cancelled before any time passes, so 99 never appears.
    clock.cancel_timer(cancelled);
    // set_now changes now_ms without firing any timer.
    clock.set_now(5'000);
    EXPECT_EQ(clock.now_ms(), 5'000);
    // advance(29) passes both 10 ms deadlines, which fire in start order (1 then 2);
    // advance_to(5'030), one ms further on, reaches the 30 ms one.
    clock.advance(29);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    clock.advance_to(5'030);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
    clock.set_now(-50);
    EXPECT_EQ(clock.now_ms(), 0);  // before 1970 reads as 0
}

TEST(Clock, NanosecondsAreAsFineAsTheClockTells) {
    VirtualClock clock(1'700'000'000'000);
    // A clock given milliseconds reports them times 1'000'000 as nanoseconds.
    EXPECT_EQ(clock.now_ns(), 1'700'000'000'000'000'000);
    clock.set_now_ns(1'700'000'000'000'123'456);
    EXPECT_EQ(clock.now_ms(), 1'700'000'000'000);
    clock.advance(2);
    // advance(2) adds 2'000'000 ns and keeps the 123'456 ns below the millisecond.
    EXPECT_EQ(clock.now_ns(), 1'700'000'000'002'123'456);
    clock.set_now(5);
    // set_now in milliseconds drops any part below the millisecond; a negative nanosecond value
    // reads as 0.
    EXPECT_EQ(clock.now_ns(), 5'000'000);
    clock.set_now_ns(-1);
    EXPECT_EQ(clock.now_ns(), 0);

    // The system clock gives nanoseconds, not whole milliseconds scaled up: among a few
    // readings at least one has a part below the millisecond.
    const SystemClock system;
    bool finer = false;
    // Up to 20 tries, because one reading can land exactly on a millisecond; each ns reading must
    // also fall between the millisecond readings taken around it.
    for (int i = 0; i < 20 && !finer; ++i) {
        const std::int64_t before = system.now_ms();
        const std::int64_t ns = system.now_ns();
        EXPECT_GE(ns / 1'000'000, before);
        EXPECT_LE(ns / 1'000'000, system.now_ms());
        finer = ns % 1'000'000 != 0;
    }
    EXPECT_TRUE(finer);
}

TEST(Clock, SystemClockTimersFireOnTheMainLoop) {
    SystemClock clock;
    // now_ms counts real milliseconds since 1970, so it lies above this bound.
    EXPECT_GT(clock.now_ms(), 1'600'000'000'000);
    bool fired = false;
    bool cancelled_fired = false;
    clock.start_timer(5, [&] { fired = true; });
    // The 1 ms timer is cancelled at once and never fires, even after the 5 ms one does.
    clock.cancel_timer(clock.start_timer(1, [&] { cancelled_fired = true; }));
    ASSERT_TRUE(wait_for([&] { return fired; }));
    EXPECT_FALSE(cancelled_fired);
}

}  // namespace
}  // namespace plinthora::reactive
