/*
 * Keeps the flag in a signal that a load's body reads: false answers at once, true after sleeping
 * the delay.
 */
#include "reactive/delayed_loading.hpp"

#include "reactive/awaitables.hpp"

namespace plinthora::reactive {

namespace {

Task<bool> delayed_flag(Signal<bool> kept, Clock& clock, std::int64_t delay_ms) {
    if (!kept.get()) co_return false;
    co_await sleep(clock, delay_ms);
    co_return true;
}

}  // namespace

DelayedLoading::DelayedLoading(Clock& clock, std::int64_t delay_ms)
    : delayed_([kept = kept_, &clock, delay_ms] { return delayed_flag(kept, clock, delay_ms); }) {}

bool DelayedLoading::use(bool loading) {
    // Writing only on change avoids restarting the load, which restarts on any write.
    if (kept_.peek() != loading) kept_.set(loading);
    const bool delayed = delayed_.get().value_or(false);
    return loading && delayed;
}

}  // namespace plinthora::reactive
