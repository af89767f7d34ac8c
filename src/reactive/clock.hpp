// The injectable clock: wall-clock time and the timers that task pauses wait on. The program
// uses SystemClock; tests use VirtualClock, so minutes of pauses run in milliseconds.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

namespace plinthora::reactive {

using TimerId = std::uint64_t;

// Main thread only. A clock must outlive every timer started on it (and so every task that
// sleeps on it): create it before the Runtime.
class Clock {
public:
    virtual ~Clock() = default;

    // The current wall-clock time in whole Unix milliseconds; 0 before 1970.
    virtual std::int64_t now_ms() const = 0;
    // The same instant in Unix nanoseconds, as fine as the clock can tell; 0 before 1970. The
    // default is now_ms() in nanoseconds.
    virtual std::int64_t now_ns() const;

    // Calls fire once, on the main thread, delay_ms (at least 0) after now. Returns a nonzero id.
    virtual TimerId start_timer(std::int64_t delay_ms, std::function<void()> fire) = 0;
    // Stops a timer that has not fired yet; an unknown or fired id is ignored.
    virtual void cancel_timer(TimerId id) = 0;
};

// Wall clock from std::chrono::system_clock; timers are GLib timeouts on the default main
// context (monotonic, so a change of the wall clock does not move them).
class SystemClock final : public Clock {
public:
    SystemClock() = default;
    SystemClock(const SystemClock&) = delete;
    SystemClock& operator=(const SystemClock&) = delete;
    ~SystemClock() override;

    std::int64_t now_ms() const override;
    std::int64_t now_ns() const override;
    TimerId start_timer(std::int64_t delay_ms, std::function<void()> fire) override;
    void cancel_timer(TimerId id) override;

private:
    struct Timer;
    static int on_timeout(void* data);

    TimerId next_id_ = 1;
    std::unordered_map<TimerId, Timer*> timers_;
};

// Virtual time for tests. Timers wait on a monotonic virtual time that only advance() and
// advance_to() move; they fire in time order (equal times in start order) inside those calls,
// and the tasks they wake run at once, up to their next pause. A timer started by a woken task
// fires in the same call when it falls due before the target time. set_now() sets the wall
// clock without moving the timers, as a change of the system time would; set_now_ns() does the
// same to the nanosecond, and the part below a millisecond stays until the next set_now().
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::int64_t start_ms = 0) : wall_offset_ms_(start_ms) {}
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    std::int64_t now_ms() const override;
    std::int64_t now_ns() const override;
    TimerId start_timer(std::int64_t delay_ms, std::function<void()> fire) override;
    void cancel_timer(TimerId id) override;

    void advance(std::int64_t ms);
    void advance_to(std::int64_t now_ms);
    void set_now(std::int64_t now_ms);
    void set_now_ns(std::int64_t now_ns);

    // How many timers wait, and the virtual monotonic time the timers run on.
    std::size_t pending_timers() const { return timers_.size(); }
    std::int64_t monotonic_ms() const { return monotonic_ms_; }

private:
    void fire_due(std::int64_t target);

    std::int64_t monotonic_ms_ = 0;
    std::int64_t wall_offset_ms_ = 0;
    std::int64_t sub_ms_ns_ = 0;  // 0 .. 999,999
    TimerId next_id_ = 1;
    std::map<std::pair<std::int64_t, TimerId>, std::function<void()>> timers_;
    std::unordered_map<TimerId, std::int64_t> due_by_id_;
};

}  // namespace plinthora::reactive
