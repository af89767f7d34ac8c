#include "reactive/runtime.hpp"

#include "reactive/handler.hpp"

#include <glib.h>

namespace plinthora::reactive {

namespace {

// The runtime alive on the main thread. Set and cleared only by the Runtime that it names, so
// every object reaches the same owner without holding a reference to it.
thread_local Runtime* current_runtime = nullptr;

}  // namespace

Runtime::Runtime(std::size_t worker_threads)
    : previous_(current_runtime),
      handlers_(std::make_shared<detail::HandlerRegistry>()),
      workers_(worker_threads, max_worker_threads) {
    current_runtime = this;
}

Runtime::~Runtime() {
    start_callback_.cancel();
    // A destroyed task may drop handles whose destructors reach back here; empty the containers
    // before their elements go.
    auto pending = std::move(pending_);
    pending_.clear();
    pending.clear();
    auto tasks = std::move(tasks_);
    tasks_.clear();
    tasks.clear();
    current_runtime = previous_;
}

Runtime* Runtime::current() noexcept {
    return current_runtime;
}

void Runtime::spawn(Task<void> task) {
    if (!task.valid()) return;
    pending_.emplace_back(std::move(task));
    if (!rendering()) start_callback_.schedule([this] { start_pending(); });
}

void Runtime::defer(std::function<void()> fn) {
    if (!fn) return;
    pending_.emplace_back(std::move(fn));
    if (!rendering()) start_callback_.schedule([this] { start_pending(); });
}

detail::Observer* Runtime::exchange_observer(detail::Observer* observer) {
    return std::exchange(observer_, observer);
}

detail::Instance* Runtime::exchange_instance(detail::Instance* instance) {
    return std::exchange(instance_, instance);
}

Runtime::RenderScope::RenderScope(Runtime& runtime) : runtime_(runtime) {
    ++runtime_.render_depth_;
}

Runtime::RenderScope::~RenderScope() {
    if (--runtime_.render_depth_ == 0 && !runtime_.pending_.empty()) runtime_.start_pending();
}

void Runtime::start_pending() {
    start_callback_.cancel();
    // Only what is queued now; work queued by these starts waits for its own turn.
    auto batch = std::move(pending_);
    pending_.clear();
    for (auto& pending : batch) start(std::move(pending));
    if (!pending_.empty() && !rendering()) start_callback_.schedule([this] { start_pending(); });
}

void Runtime::start(Pending pending) {
    // Started work runs untracked and outside any component, whatever started it.
    const ContextScope untracked(*this, nullptr, nullptr);
    if (auto* fn = std::get_if<std::function<void()>>(&pending)) {
        try {
            (*fn)();
        } catch (...) {
            g_warning("deferred work threw; ignored");
        }
        return;
    }
    Task<void> task = std::move(std::get<Task<void>>(pending));
    const std::uint64_t id = next_task_id_++;
    auto handle = task.handle();
    handle.promise().owner = this;
    handle.promise().task_id = id;
    tasks_.emplace(id, std::move(task));
    handle.resume();
}

void Runtime::finished(std::uint64_t task_id) noexcept {
    const auto it = tasks_.find(task_id);
    if (it == tasks_.end()) return;
    if (it->second.handle().promise().error) {
        g_warning("a background task ended with an exception; ignored");
    }
    auto task = std::move(it->second);
    tasks_.erase(it);
}

void spawn(Task<void> task) {
    if (Runtime* runtime = Runtime::current()) runtime->spawn(std::move(task));
}

namespace detail {

void task_finished(Runtime* runtime, std::uint64_t task_id) noexcept {
    runtime->finished(task_id);
}

}  // namespace detail

}  // namespace plinthora::reactive
