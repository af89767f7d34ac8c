// Load<T>: a reactive load. Its body is a task that computes a T (a fetch, typically); the load
// runs it at creation and keeps its result, which a render reads like a signal.
//
// - The first run starts where a spawned task would: after the render in progress commits.
// - The load tracks the values its body reads until its first pause (read the inputs first, then
//   fetch), and restarts on any write to one of them, also of an equal value. Restarts are
//   coalesced: several writes in one turn give one new run, at the next turn (or after the render
//   in progress).
// - A restart abandons the running body: the body is destroyed at the restart (a pending worker
//   result is then dropped) and whatever it would still deliver is discarded by generation, so
//   results never arrive out of order.
// - The previous result stays until a new one arrives. A body that throws delivers nothing.
//
// A body is best a plain lambda that reads its inputs and returns the fetch's task:
//   Load<std::optional<Stats>> stats([range, session] {
//       return fetch_stats(token_of(session.get()), range.get());
//   });
//
// Load is a cheap copyable handle; the load stops (its running body destroyed) when the last
// handle goes. The body function must stay valid as long as the load (it is kept in the load,
// so give it its inputs by value). Needs a live Runtime. Main thread only.
#pragma once

#include "reactive/runtime.hpp"
#include "reactive/signal.hpp"
#include "reactive/task.hpp"
#include "reactive/tracking.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace plinthora::reactive {

namespace detail {

template <class T>
class LoadState final : public Observer, public std::enable_shared_from_this<LoadState<T>> {
public:
    using Body = std::function<Task<T>()>;
    explicit LoadState(Body body) : body_(std::move(body)) {}

    void queue_start() {
        if (start_queued_) return;
        start_queued_ = true;
        Runtime* runtime = Runtime::current();
        if (runtime == nullptr) {
            start();
            return;
        }
        runtime->defer([weak = this->weak_from_this()] {
            if (auto self = weak.lock()) self->start();
        });
    }

    void invalidate() override {
        ++generation_;  // anything the running body delivers from now on is stale
        queue_start();
    }

    const std::shared_ptr<SignalCell<std::optional<T>>>& cell() const { return cell_; }
    std::uint64_t runs() const { return runs_; }
    bool running() const { return running_.valid() && !running_.done(); }

private:
    void start() {
        if (!start_queued_) return;
        start_queued_ = false;
        running_ = Task<void>();  // abandon the previous run
        drop_sources();
        ++runs_;
        const std::uint64_t generation = ++generation_;
        running_ = run(this->weak_from_this(), generation);
        const TrackingScope tracking(this);
        running_.handle().resume();
    }

    static Task<void> run(std::weak_ptr<LoadState> weak, std::uint64_t generation) {
        std::optional<T> result;
        {
            auto self = weak.lock();
            if (!self) co_return;
            Task<T> body = self->body_();
            self.reset();  // hold no ownership across the pause
            try {
                result.emplace(co_await std::move(body));
            } catch (...) {
                co_return;
            }
        }
        auto self = weak.lock();
        if (!self || self->generation_ != generation) co_return;
        self->cell_->value = std::move(result);
        self->cell_->notify();
    }

    Body body_;
    std::shared_ptr<SignalCell<std::optional<T>>> cell_ =
        std::make_shared<SignalCell<std::optional<T>>>(std::nullopt);
    Task<void> running_;
    std::uint64_t generation_ = 0;
    std::uint64_t runs_ = 0;
    bool start_queued_ = false;
};

}  // namespace detail

template <class T>
class Load {
public:
    using Body = std::function<Task<T>()>;

    explicit Load(Body body) : state_(std::make_shared<detail::LoadState<T>>(std::move(body))) {
        state_->queue_start();
    }

    // The last result; none until the first run ends. get() subscribes like Signal::get.
    const std::optional<T>& get() const {
        state_->cell()->track(state_->cell());
        return state_->cell()->value;
    }
    const std::optional<T>& peek() const { return state_->cell()->value; }

    // How many runs have started, and whether one is under way (for tests and diagnostics).
    std::uint64_t runs() const { return state_->runs(); }
    bool running() const { return state_->running(); }

    bool operator==(const Load& other) const { return state_ == other.state_; }

private:
    std::shared_ptr<detail::LoadState<T>> state_;
};

}  // namespace plinthora::reactive
