/*
 * Implements the two clocks. SystemClock reads std::chrono::system_clock and turns each timer into
 * a heap record that owns a GLib timeout source on the default main context. That record is freed
 * by whichever comes first: on_timeout, cancel_timer or the destructor. VirtualClock keeps its
 * timers in a map ordered by (due time, id), with due_by_id_ as the reverse index for cancelling,
 * and fire_due runs them as advance moves monotonic time. Wall time is that monotonic time plus an
 * offset that set_now changes, so changing the wall clock never reorders timers.
 */
#include "reactive/clock.hpp"

#include <glib.h>

#include <chrono>
#include <limits>

namespace plinthora::reactive {

namespace {

// Clamps to the int64 limits instead of overflowing; for example, max plus 1 returns max.
std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
    if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return a + b;
}

constexpr std::int64_t ns_per_ms = 1'000'000;

// A non-positive input maps to 0. Values above max / 1,000,000 (about 9.2e12 ms) saturate instead
// of overflowing.
std::int64_t ms_to_ns(std::int64_t ms) {
    if (ms <= 0) return 0;
    if (ms > std::numeric_limits<std::int64_t>::max() / ns_per_ms) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return ms * ns_per_ms;
}

}  // namespace

std::int64_t Clock::now_ns() const {
    return ms_to_ns(now_ms());
}

// ---- SystemClock -------------------------------------------------------------------------

struct SystemClock::Timer {
    SystemClock* clock;
    TimerId id;
    GSource* source;
    std::function<void()> fire;
};

// Each timer left in timers_ still has an attached source. Destroying the source detaches it so
// its callback cannot run with a freed record, and unref then drops the reference returned by
// g_timeout_source_new.
SystemClock::~SystemClock() {
    for (auto& [id, timer] : timers_) {
        g_source_destroy(timer->source);
        g_source_unref(timer->source);
        delete timer;
    }
}

std::int64_t SystemClock::now_ms() const {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
    return ms < 0 ? 0 : static_cast<std::int64_t>(ms);
}

std::int64_t SystemClock::now_ns() const {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
    return ns < 0 ? 0 : static_cast<std::int64_t>(ns);
}

TimerId SystemClock::start_timer(std::int64_t delay_ms, std::function<void()> fire) {
    // GLib takes the interval as a guint in milliseconds, so the delay is clamped to 0 through the
    // guint maximum.
    constexpr std::int64_t max_interval = std::numeric_limits<guint>::max();
    const auto interval = static_cast<guint>(delay_ms < 0 ? 0 : std::min(delay_ms, max_interval));
    const TimerId id = next_id_++;
    auto* timer = new Timer{this, id, g_timeout_source_new(interval), std::move(fire)};
    // The record itself is the callback data, and no destroy notify is given, because on_timeout
    // and cancel_timer free it.
    g_source_set_callback(timer->source, &SystemClock::on_timeout, timer, nullptr);
    g_source_attach(timer->source, g_main_context_default());
    timers_.emplace(id, timer);
    return id;
}

void SystemClock::cancel_timer(TimerId id) {
    const auto it = timers_.find(id);
    if (it == timers_.end()) return;
    Timer* timer = it->second;
    timers_.erase(it);
    g_source_destroy(timer->source);
    g_source_unref(timer->source);
    delete timer;
}

// The record is unlinked and freed before fire runs, so a callback that cancels its own id or
// starts new timers finds consistent state. Returning G_SOURCE_REMOVE lets the context drop its
// own reference; only the creator's reference is released here.
int SystemClock::on_timeout(void* data) {
    auto* timer = static_cast<Timer*>(data);
    timer->clock->timers_.erase(timer->id);
    auto fire = std::move(timer->fire);
    g_source_unref(timer->source);
    delete timer;
    try {
        fire();
    } catch (...) {
        g_warning("a timer callback threw; ignored");
    }
    return G_SOURCE_REMOVE;
}

// ---- VirtualClock ------------------------------------------------------------------------

std::int64_t VirtualClock::now_ms() const {
    // Wall time is monotonic time plus the offset, floored at 0 for instants before 1970.
    const std::int64_t now = saturating_add(monotonic_ms_, wall_offset_ms_);
    return now < 0 ? 0 : now;
}

// Adds back the sub-millisecond part kept by set_now_ns; for example, set_now_ns(1,500,000,123) at
// monotonic 0 makes now_ms 1500 and now_ns 1,500,000,123.
std::int64_t VirtualClock::now_ns() const {
    const std::int64_t ms = now_ms();
    if (ms <= 0) return 0;
    return saturating_add(ms_to_ns(ms), sub_ms_ns_);
}

TimerId VirtualClock::start_timer(std::int64_t delay_ms, std::function<void()> fire) {
    const TimerId id = next_id_++;
    // Ties in due time are broken by id, which only grows, so timers due at the same time fire in
    // start order.
    const std::int64_t due = saturating_add(monotonic_ms_, delay_ms < 0 ? 0 : delay_ms);
    timers_.emplace(std::pair{due, id}, std::move(fire));
    due_by_id_.emplace(id, due);
    return id;
}

void VirtualClock::cancel_timer(TimerId id) {
    // due_by_id_ supplies the map key; an unknown or already fired id is absent and ignored.
    const auto it = due_by_id_.find(id);
    if (it == due_by_id_.end()) return;
    timers_.erase(std::pair{it->second, id});
    due_by_id_.erase(it);
}

void VirtualClock::advance(std::int64_t ms) {
    fire_due(saturating_add(monotonic_ms_, ms < 0 ? 0 : ms));
}

void VirtualClock::advance_to(std::int64_t now_ms) {
    // The target is wall-clock time, as now_ms() reports it; time never runs backwards.
    const std::int64_t delta = saturating_add(now_ms, -this->now_ms());
    advance(delta);
}

void VirtualClock::fire_due(std::int64_t target) {
    // The first timer is looked up again on each pass, so the loop sees timers that a callback
    // started or cancelled. Time is set to each timer's due time before it fires, and its entry is
    // erased first, so cancelling its own id inside the callback is harmless.
    while (!timers_.empty() && timers_.begin()->first.first <= target) {
        auto first = timers_.begin();
        monotonic_ms_ = std::max(monotonic_ms_, first->first.first);
        auto fire = std::move(first->second);
        due_by_id_.erase(first->first.second);
        timers_.erase(first);
        try {
            fire();
        } catch (...) {
            g_warning("a timer callback threw; ignored");
        }
    }
    // Time reaches the target even when no timer was due.
    monotonic_ms_ = std::max(monotonic_ms_, target);
}

void VirtualClock::set_now(std::int64_t now_ms) {
    // Only the offset changes, so timers waiting on monotonic time keep their places.
    wall_offset_ms_ = saturating_add(now_ms, -monotonic_ms_);
    sub_ms_ns_ = 0;
}

void VirtualClock::set_now_ns(std::int64_t now_ns) {
    const std::int64_t ns = now_ns < 0 ? 0 : now_ns;
    // For example, 2,500,000,100 ns sets 2,500 ms and keeps 100 ns. set_now clears the remainder,
    // so it is assigned only after that call.
    set_now(ns / ns_per_ms);
    sub_ms_ns_ = ns % ns_per_ms;
}

}  // namespace plinthora::reactive
