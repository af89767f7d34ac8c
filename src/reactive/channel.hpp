// Channel<T>: an unbounded, multi-producer, single-consumer FIFO queue. Every member of Sender
// and Receiver is thread-safe. A Sender is copyable; send() never blocks and drops the message
// once the receiver is gone. The receiver polls with try_recv(): a message, empty, or closed
// (every sender is gone and every message has been taken).
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace plinthora::reactive {

enum class RecvStatus { Message, Empty, Closed };

template <class T>
struct Received {
    RecvStatus status = RecvStatus::Empty;
    std::optional<T> message;  // set exactly when status is Message

    bool has_message() const { return status == RecvStatus::Message; }
    bool empty() const { return status == RecvStatus::Empty; }
    bool closed() const { return status == RecvStatus::Closed; }
};

namespace detail {

template <class T>
struct ChannelState {
    std::mutex mutex;
    std::deque<T> queue;
    std::size_t senders = 0;
    bool receiver_alive = true;
};

}  // namespace detail

template <class T>
class Sender {
public:
    Sender() = default;  // sends nowhere
    explicit Sender(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {
        if (state_) {
            const std::lock_guard lock(state_->mutex);
            ++state_->senders;
        }
    }
    Sender(const Sender& other) : Sender(other.state_) {}
    Sender(Sender&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Sender& operator=(Sender other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~Sender() { release(); }

    // Queues the message; false (and the message dropped) when the receiver is gone.
    bool send(T message) const {
        if (!state_) return false;
        const std::lock_guard lock(state_->mutex);
        if (!state_->receiver_alive) return false;
        state_->queue.push_back(std::move(message));
        return true;
    }

    // Senders of one channel compare equal (a properties record may hold one).
    bool operator==(const Sender& other) const { return state_ == other.state_; }

private:
    void release() noexcept {
        if (!state_) return;
        const std::lock_guard lock(state_->mutex);
        --state_->senders;
    }

    std::shared_ptr<detail::ChannelState<T>> state_;
};

template <class T>
class Receiver {
public:
    Receiver() = default;  // always closed
    explicit Receiver(std::shared_ptr<detail::ChannelState<T>> state) : state_(std::move(state)) {}
    Receiver(Receiver&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Receiver& operator=(Receiver&& other) noexcept {
        if (this != &other) {
            release();
            state_ = std::exchange(other.state_, nullptr);
        }
        return *this;
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;
    ~Receiver() { release(); }

    Received<T> try_recv() {
        if (!state_) return {RecvStatus::Closed, std::nullopt};
        const std::lock_guard lock(state_->mutex);
        if (!state_->queue.empty()) {
            Received<T> received{RecvStatus::Message, std::move(state_->queue.front())};
            state_->queue.pop_front();
            return received;
        }
        return {state_->senders == 0 ? RecvStatus::Closed : RecvStatus::Empty, std::nullopt};
    }

private:
    void release() noexcept {
        if (!state_) return;
        const std::lock_guard lock(state_->mutex);
        state_->receiver_alive = false;
        state_->queue.clear();
    }

    std::shared_ptr<detail::ChannelState<T>> state_;
};

template <class T>
struct ChannelEnds {
    Sender<T> tx;
    Receiver<T> rx;
};

// auto [tx, rx] = channel<T>();
template <class T>
ChannelEnds<T> channel() {
    auto state = std::make_shared<detail::ChannelState<T>>();
    return ChannelEnds<T>{Sender<T>(state), Receiver<T>(std::move(state))};
}

}  // namespace plinthora::reactive
