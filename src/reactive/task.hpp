// Task<T>: a lazily started C++20 coroutine of the main thread. A task runs only when it is
// spawned (Runtime::spawn / spawn) or awaited by another task (`co_await child()`); it then runs
// until its next pause and is resumed by the main loop when what it awaits is ready.
//
// Tasks are move-only. Destroying a Task destroys its coroutine, wherever it is suspended: the
// pause it waits in is cancelled and a result that arrives later is dropped. An exception that
// leaves a task's body is rethrown into the task awaiting it; a spawned task's exception is
// swallowed by the runtime, so none reaches the main loop. Main thread only.
//
// Lambda coroutines: the lambda's captures live in the lambda object, not in the coroutine, so a
// lambda called as a temporary must pass what the task needs as parameters instead.
//
// g++ 12 destroys some temporaries of a co_await expression twice: a lambda with captures that
// have destructors (`co_await on_worker([request] {...})`) and a temporary bound to a reference
// parameter (`co_await f(Record{...})`). Name such objects before the co_await:
//   auto job = [request] { return perform(request); };
//   Outcome outcome = co_await on_worker(std::move(job));
// Temporaries that become by-value parameters (`co_await f(text + "x")`) and the awaited object
// itself are fine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace plinthora::reactive {

class Runtime;

template <class T = void>
class Task;

namespace detail {

// Tells the runtime that a spawned task has finished (it then destroys the coroutine).
void task_finished(Runtime* runtime, std::uint64_t task_id) noexcept;

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    Runtime* owner = nullptr;  // set for a spawned task
    std::uint64_t task_id = 0;
    bool awaited_inline = false;  // the awaiting task is still inside its first resume of this one
    bool ended_inline = false;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
            PromiseBase& promise = handle.promise();
            if (promise.continuation) {
                // Ended within the awaiting task's co_await: that task goes on from there, so
                // a loop over children that end at once does not deepen the stack.
                if (promise.awaited_inline) {
                    promise.ended_inline = true;
                    return std::noop_coroutine();
                }
                return promise.continuation;
            }
            if (promise.owner != nullptr) {
                // Copies first: the runtime destroys this coroutine, promise included.
                Runtime* const owner = promise.owner;
                const std::uint64_t id = promise.task_id;
                task_finished(owner, id);
            }
            return std::noop_coroutine();
        }
        void await_resume() const noexcept {}
    };

    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;

    Task<T> get_return_object() noexcept;
    template <class U = T>
    requires std::is_convertible_v<U&&, T>
    void return_value(U&& result) { value.emplace(std::forward<U>(result)); }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() const noexcept {}
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) noexcept : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { reset(); }

    bool valid() const noexcept { return static_cast<bool>(handle_); }
    bool done() const noexcept { return !handle_ || handle_.done(); }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        bool await_suspend(std::coroutine_handle<> awaiting) {
            auto& promise = handle.promise();
            promise.continuation = awaiting;
            promise.awaited_inline = true;
            handle.resume();
            promise.awaited_inline = false;
            return !promise.ended_inline;  // suspend only when the child paused
        }
        T await_resume() {
            if (!handle) throw std::logic_error("awaited an empty task");
            auto& promise = handle.promise();
            if (promise.error) std::rethrow_exception(promise.error);
            if constexpr (!std::is_void_v<T>) return std::move(*promise.value);
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

    // For the runtime and the loads: the coroutine, to start it and to read its outcome.
    Handle handle() const noexcept { return handle_; }
    Handle release() noexcept { return std::exchange(handle_, {}); }

private:
    void reset() noexcept {
        if (handle_) std::exchange(handle_, {}).destroy();
    }

    Handle handle_;
};

namespace detail {

template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>{std::coroutine_handle<Promise<T>>::from_promise(*this)};
}

inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>{std::coroutine_handle<Promise<void>>::from_promise(*this)};
}

}  // namespace detail

}  // namespace plinthora::reactive
