/*
 * Runs submitted jobs on a growing set of threads that share one queue behind one mutex. Each
 * thread loops in run() and counts itself idle while it waits. submit adds a thread when the
 * queued jobs outnumber the idle threads and the cap allows it. Destruction sets stopping_, drops
 * the queued jobs and joins every thread.
 */
#include "reactive/worker_pool.hpp"

#include <algorithm>
#include <utility>

namespace plinthora::reactive {

WorkerPool::WorkerPool(std::size_t threads, std::size_t max_threads)
    : max_threads_(std::max<std::size_t>({threads, max_threads, 1})) {
    const std::lock_guard lock(mutex_);
    threads_.reserve(max_threads_);
    for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) {
        threads_.emplace_back([this] { run(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void WorkerPool::submit(std::function<void()> job) {
    {
        const std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
        // With 2 idle threads and 3 queued jobs, one thread is added, up to the cap.
        if (jobs_.size() > idle_ && threads_.size() < max_threads_) {
            threads_.emplace_back([this] { run(); });
        }
    }
    wake_.notify_one();
}

std::size_t WorkerPool::thread_count() {
    const std::lock_guard lock(mutex_);
    return threads_.size();
}

void WorkerPool::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            ++idle_;
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            // A stopping thread returns even if jobs remain queued.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            job();
        } catch (...) {
        }
    }
}

}  // namespace plinthora::reactive
