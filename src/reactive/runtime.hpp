// The runtime of one program (or one test): the owner of every spawned task, the queue of work
// that starts after the render in progress, the worker pool and the event-handler registry.
//
// Lifetime: create exactly one Runtime on the main thread before any reactive object (after the
// Clock), and destroy it last. While it lives it is this thread's current runtime, which is how
// spawn(), on_worker(), Signal::get() inside a render, loads and handlers reach it without being
// handed a reference. Its destructor destroys every task still running (their pauses are
// cancelled, their late worker results dropped) and then joins the worker threads.
//
// Everything here is main-thread only; post_to_main (main_loop.hpp) is the thread-safe entry.
#pragma once

#include "reactive/main_loop.hpp"
#include "reactive/task.hpp"
#include "reactive/worker_pool.hpp"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace plinthora::reactive {

namespace detail {
class Observer;
class Instance;
class HandlerRegistry;
}  // namespace detail

class Runtime {
public:
    // worker_threads: the threads that the pool of on_worker() starts with; it grows while every
    // thread is busy, up to max_worker_threads.
    static constexpr std::size_t max_worker_threads = 16;
    explicit Runtime(std::size_t worker_threads = 4);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    // The runtime alive on this thread, or null.
    static Runtime* current() noexcept;

    // Starts the task after the render in progress has committed, or at the next main-loop turn
    // when no render is in progress. Work started in one render starts in the order started.
    // The task lives until it ends or this runtime is destroyed.
    void spawn(Task<void> task);
    // Runs fn where a spawned task would start (loads use this for their runs).
    void defer(std::function<void()> fn);

    // Spawned tasks that have not ended yet.
    std::size_t live_tasks() const { return tasks_.size(); }

    // ---- for the render side and the awaitables ----
    class RenderScope {
    public:
        explicit RenderScope(Runtime& runtime);
        RenderScope(const RenderScope&) = delete;
        RenderScope& operator=(const RenderScope&) = delete;
        // Ends the render: the work started during it starts now, in start order.
        ~RenderScope();

    private:
        Runtime& runtime_;
    };
    bool rendering() const { return render_depth_ > 0; }

    // For its lifetime, makes `instance` the component being rendered and `observer` the one
    // that reads subscribe (either may be null), then restores the previous ones.
    class ContextScope {
    public:
        ContextScope(Runtime& runtime, detail::Instance* instance, detail::Observer* observer)
            : runtime_(runtime),
              instance_(runtime.exchange_instance(instance)),
              observer_(runtime.exchange_observer(observer)) {}
        ContextScope(const ContextScope&) = delete;
        ContextScope& operator=(const ContextScope&) = delete;
        ~ContextScope() {
            runtime_.exchange_instance(instance_);
            runtime_.exchange_observer(observer_);
        }

    private:
        Runtime& runtime_;
        detail::Instance* instance_;
        detail::Observer* observer_;
    };

    detail::Observer* observer() const { return observer_; }
    detail::Observer* exchange_observer(detail::Observer* observer);
    detail::Instance* instance() const { return instance_; }
    detail::Instance* exchange_instance(detail::Instance* instance);

    WorkerPool& workers() { return workers_; }
    const std::shared_ptr<detail::HandlerRegistry>& handlers() const { return handlers_; }

private:
    friend void detail::task_finished(Runtime* runtime, std::uint64_t task_id) noexcept;
    using Pending = std::variant<Task<void>, std::function<void()>>;

    void start_pending();
    void start(Pending pending);
    void finished(std::uint64_t task_id) noexcept;

    Runtime* previous_ = nullptr;
    int render_depth_ = 0;
    detail::Observer* observer_ = nullptr;
    detail::Instance* instance_ = nullptr;
    std::deque<Pending> pending_;
    MainLoopCallback start_callback_;
    std::uint64_t next_task_id_ = 1;
    std::unordered_map<std::uint64_t, Task<void>> tasks_;
    std::shared_ptr<detail::HandlerRegistry> handlers_;
    WorkerPool workers_;  // last: its threads stop first
};

// Runtime::current()->spawn(task). Without a live runtime the task is destroyed unstarted.
void spawn(Task<void> task);

}  // namespace plinthora::reactive
