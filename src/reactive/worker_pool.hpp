// A small fixed pool of worker threads for blocking work (HTTP calls). Jobs run in the order
// submitted, several at a time.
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
    explicit WorkerPool(std::size_t threads);
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;
    // Drops the jobs that have not started and waits for the running ones to end.
    ~WorkerPool();

    // Thread-safe. A job must not throw (an exception is swallowed).
    void submit(std::function<void()> job);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace plinthora::reactive
