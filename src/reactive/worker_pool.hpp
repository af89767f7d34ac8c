// A small pool of worker threads for blocking work (HTTP calls). Jobs run in the order submitted,
// several at a time. A job never waits behind busy threads while the pool may still grow: each
// blocking call holds its thread for up to its whole time-out, and a round event must not queue
// behind slow page loads.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace plinthora::reactive {

class WorkerPool {
public:
    // Starts `threads` threads and grows up to `max_threads` when every thread is busy.
    WorkerPool(std::size_t threads, std::size_t max_threads);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    // Drops the jobs that have not started and waits for the running ones to end.
    ~WorkerPool();

    // Thread-safe. A job must not throw (an exception is swallowed).
    void submit(std::function<void()> job);

    // Thread-safe. How many threads the pool has started so far.
    std::size_t thread_count();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::size_t idle_ = 0;
    std::size_t max_threads_;
    std::vector<std::thread> threads_;
};

}  // namespace plinthora::reactive
