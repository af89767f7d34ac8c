// What a task awaits besides another task: a pause on a clock, and blocking work on the worker
// pool. Main thread only (the work given to on_worker runs on a worker thread).
#pragma once

#include "reactive/clock.hpp"
#include "reactive/main_loop.hpp"
#include "reactive/runtime.hpp"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace plinthora::reactive {

// `co_await sleep(clock, ms)`: a pause of ms (at least 0) from now; a loop that sleeps after its
// work therefore pauses after the work, never at a fixed rate. Even a pause of 0 yields to the
// main loop. Destroying the waiting task cancels the timer.
class [[nodiscard]] SleepAwaiter {
public:
    SleepAwaiter(Clock& clock, std::int64_t ms) : clock_(clock), ms_(ms) {}
    SleepAwaiter(const SleepAwaiter&) = delete;
    SleepAwaiter& operator=(const SleepAwaiter&) = delete;
    ~SleepAwaiter() {
        if (timer_ != 0) clock_.cancel_timer(timer_);
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        timer_ = clock_.start_timer(ms_, [this, waiting] {
            timer_ = 0;
            waiting.resume();
        });
    }
    void await_resume() const noexcept {}

private:
    Clock& clock_;
    std::int64_t ms_;
    TimerId timer_ = 0;
};

inline SleepAwaiter sleep(Clock& clock, std::int64_t ms) {
    return SleepAwaiter(clock, ms);
}

namespace detail {

template <class R>
struct WorkerCall {
    std::coroutine_handle<> waiting;
    bool abandoned = false;  // main thread only
    std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> result{};
    std::exception_ptr error;
};

}  // namespace detail

// `co_await on_worker(fn)`: runs fn on the current runtime's worker pool and resumes the task on
// the main thread with fn's result (an exception from fn is rethrown in the task). fn must be
// safe to run on another thread: give it copies, not handles of the main thread. When the
// waiting task is destroyed first, fn still runs to its end and its result is dropped. Without a
// live runtime fn runs at once on the calling thread. Under g++ 12, name a lambda with captures
// before awaiting it (see task.hpp).
template <class F>
class [[nodiscard]] WorkerAwaiter {
public:
    using Result = std::invoke_result_t<F&>;

    explicit WorkerAwaiter(F fn) : fn_(std::move(fn)) {}
    WorkerAwaiter(const WorkerAwaiter&) = delete;
    WorkerAwaiter& operator=(const WorkerAwaiter&) = delete;
    ~WorkerAwaiter() {
        if (call_) call_->abandoned = true;
    }

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> waiting) {
        call_ = std::make_shared<detail::WorkerCall<Result>>();
        call_->waiting = waiting;
        Runtime* runtime = Runtime::current();
        if (runtime == nullptr) {
            run(*call_, fn_);
            return false;
        }
        auto fn = std::make_shared<F>(std::move(fn_));
        runtime->workers().submit([call = call_, fn] {
            run(*call, *fn);
            post_to_main([call] {
                if (!call->abandoned) call->waiting.resume();
            });
        });
        return true;
    }
    Result await_resume() {
        auto call = std::move(call_);
        if (call->error) std::rethrow_exception(call->error);
        if constexpr (!std::is_void_v<Result>) return std::move(*call->result);
    }

private:
    static void run(detail::WorkerCall<Result>& call, F& fn) {
        try {
            if constexpr (std::is_void_v<Result>) {
                fn();
                call.result = true;
            } else {
                call.result.emplace(fn());
            }
        } catch (...) {
            call.error = std::current_exception();
        }
    }

    F fn_;
    std::shared_ptr<detail::WorkerCall<Result>> call_;
};

template <class F>
WorkerAwaiter<std::decay_t<F>> on_worker(F&& fn) {
    return WorkerAwaiter<std::decay_t<F>>(std::forward<F>(fn));
}

}  // namespace plinthora::reactive
