// Work on the worker pool: results come back to the main thread; an abandoned result is dropped.
#include "reactive/awaitables.hpp"
#include "reactive/main_loop.hpp"
#include "reactive/runtime.hpp"
#include "reactive/worker_pool.hpp"
#include "support/main_loop.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace plinthora::reactive {
namespace {

using testing::run_task;
using testing::wait_for;

TEST(OnWorker, RunsOffTheMainThreadAndResumesOnIt) {
    Runtime runtime;
    const auto main_id = std::this_thread::get_id();
    auto task = [](std::thread::id main) -> Task<bool> {
        // on_worker runs the callable on another thread and hands its return value to the task.
        const auto worker = co_await on_worker([] { return std::this_thread::get_id(); });
        // Both must hold: the worker thread differs from main, and after resuming the task is back
        // on main.
        co_return worker != main&& std::this_thread::get_id() == main;
    };
    EXPECT_EQ(run_task(task(main_id)), true);
}

TEST(OnWorker, AnExceptionOnTheWorkerIsRethrownInTheTask) {
    Runtime runtime;
    auto task = []() -> Task<int> {
        try {
            // An exception thrown by the worker callable surfaces at this co_await, where the task
            // catches it.
            co_await on_worker([]() -> int { throw std::runtime_error("x"); });
        } catch (const std::runtime_error&) {
            co_return 1;
        }
        co_return 0;
    };
    EXPECT_EQ(run_task(task()), 1);
}

TEST(OnWorker, AResultWhoseTaskWasAbandonedIsDropped) {
    std::atomic<bool> started{false};
    std::atomic<bool> gate{false};
    std::atomic<bool> worked{false};
    bool resumed = false;
    // Declared outside the block so it outlives the Runtime and can be joined after it.
    std::thread opener;
    {
        Runtime runtime;
        spawn([](std::atomic<bool>& s, std::atomic<bool>& g, std::atomic<bool>& w,
                 bool& after) -> Task<void> {
            co_await on_worker([&s, &g, &w] {
                s = true;
                while (!g) std::this_thread::yield();
                w = true;
                return 7;
            });
            after = true;
        }(started, gate, worked, resumed));
        // The job must already be running on the worker before the gate is scheduled to open.
        ASSERT_TRUE(wait_for([&] { return started.load(); }));
        // The gate opens 20 ms later on another thread, so the worker is still blocked when the
        // Runtime is destroyed.
        opener = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate = true;
        });
        // The runtime destroys the waiting task, then waits for its worker to finish.
    }
    opener.join();
    // worked shows the worker ran to its end after its task was gone.
    EXPECT_TRUE(worked);
    // Running everything queued for the main thread shows the worker's result never resumes the
    // destroyed task.
    testing::pump_main_loop();
    EXPECT_FALSE(resumed);
}

TEST(MainLoop, PostToMainRunsPostedWorkInOrderOnTheMainThread) {
    std::vector<int> seen;
    std::thread producer([&] {
        // Fifty jobs posted from another thread must run on the main loop in the order they were
        // posted.
        for (int i = 0; i < 50; ++i) post_to_main([&seen, i] { seen.push_back(i); });
    });
    producer.join();
    // A job that throws is swallowed; the wait below still succeeds.
    post_to_main([] { throw std::runtime_error("swallowed"); });
    ASSERT_TRUE(wait_for([&] { return seen.size() == 50; }));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
}

// Jobs that each block until `expected` of them run at the same time, or give up after 5 s.
struct Rendezvous {
    // present is guarded by mutex, while met and finished are atomic because the test thread reads
    // them without the lock.
    std::mutex mutex;
    std::condition_variable arrived;
    int present = 0;
    std::atomic<int> met{0};
    std::atomic<int> finished{0};

    void meet(int expected) {
        std::unique_lock lock(mutex);
        ++present;
        arrived.notify_all();
        // wait_for returns false on the 5 s timeout, so met counts only jobs that saw all expected
        // jobs present, and finished counts every job.
        if (arrived.wait_for(lock, std::chrono::seconds(5), [&] { return present >= expected; })) {
            ++met;
        }
        ++finished;
    }
};

TEST(WorkerPool, GrowsSoNoJobWaitsBehindBusyThreads) {
    Rendezvous rendezvous;
    {
        // The pool starts with 2 threads and may grow to 16; 8 jobs that each wait for all 8 can
        // only all meet if the pool grows to at least 8 threads.
        WorkerPool pool(2, 16);
        for (int i = 0; i < 8; ++i) pool.submit([&] { rendezvous.meet(8); });
        ASSERT_TRUE(wait_for([&] { return rendezvous.finished == 8; }, std::chrono::seconds(10)));
        EXPECT_GE(pool.thread_count(), 8u);
        EXPECT_LE(pool.thread_count(), 16u);
    }
    EXPECT_EQ(rendezvous.met, 8);
}

TEST(WorkerPool, StopsGrowingAtItsLimitAndStillRunsEveryJob) {
    std::atomic<int> done{0};
    // At most 3 threads: the six 20 ms jobs still all finish, and the pool never grows past its
    // limit.
    WorkerPool pool(1, 3);
    for (int i = 0; i < 6; ++i) {
        pool.submit([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++done;
        });
    }
    ASSERT_TRUE(wait_for([&] { return done == 6; }, std::chrono::seconds(10)));
    EXPECT_EQ(pool.thread_count(), 3u);
}

}  // namespace
}  // namespace plinthora::reactive
