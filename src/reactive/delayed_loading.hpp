// The delayed-loading rule of a data page: given, at each render, whether the page's load still
// has no result, it answers true only once that has lasted the delay (1 s) without a result.
//
// The flag passed at a render is kept in a reactive value, written whenever it differs from the
// kept one; a small load of its own reads that value and yields false at once for false, or true
// after the delay for true. use() answers that small load's result, and false while it has none
// or when the flag is false (a result has arrived: the skeleton goes at once). A restart of the
// page's load keeps its previous result, so the flag, and the skeleton, do not come back.
//
// Create it as a member of the root component (so in a render, with a live Runtime) and call
// use() once per render. The clock must outlive it. Main thread only.
#pragma once

#include "reactive/clock.hpp"
#include "reactive/load.hpp"
#include "reactive/signal.hpp"

#include <cstdint>

namespace plinthora::reactive {

class DelayedLoading {
public:
    static constexpr std::int64_t default_delay_ms = 1000;

    explicit DelayedLoading(Clock& clock, std::int64_t delay_ms = default_delay_ms);

    bool use(bool loading);

private:
    Signal<bool> kept_{false};
    Load<bool> delayed_;
};

}  // namespace plinthora::reactive
