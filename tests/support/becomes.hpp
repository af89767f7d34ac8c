// Checks that follow a real input. The input's effect arrives only after the X server, the web
// process and the page's message back to the program have each had their turn, which on a busy
// machine takes longer than any fixed pause: such a check reads its state until it is the one
// expected, up to a deadline, and otherwise fails with the last state it read.
#pragma once

#include "support/main_loop.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <type_traits>

namespace plinthora::testing {

// Long enough for an input's effect on a machine whose every core is busy; only a failing check
// waits it out.
inline constexpr std::chrono::milliseconds state_deadline = std::chrono::seconds(5);

// The main context runs between two reads, so a read that only looks at a value of this process
// still sees the page's messages arrive; a read that asks another process is not asked in a
// tight loop.
inline constexpr std::chrono::milliseconds between_reads = std::chrono::milliseconds(20);

// Reads `read()` until it equals `expected` or the deadline passes.
template <class Read, class Expected>
::testing::AssertionResult becomes(Read&& read, const Expected& expected,
                                   std::chrono::milliseconds deadline = state_deadline) {
    const auto give_up = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        const std::decay_t<std::invoke_result_t<Read&>> last = read();
        if (last == expected) return ::testing::AssertionSuccess();
        if (std::chrono::steady_clock::now() >= give_up) {
            return ::testing::AssertionFailure()
                   << "still " << ::testing::PrintToString(last) << " after " << deadline.count()
                   << " ms, waiting for " << ::testing::PrintToString(expected);
        }
        pump_for(between_reads);
    }
}

}  // namespace plinthora::testing
