// Test helpers for code that runs on the GLib main context: pumping it until a condition holds,
// and running one task to its end.
#pragma once

#include "reactive/runtime.hpp"
#include "reactive/task.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

namespace plinthora::testing {

// Pumps the default main context until predicate() is true or the timeout passes; returns the
// last value of predicate().
bool wait_for(const std::function<bool()>& predicate,
              std::chrono::milliseconds timeout = std::chrono::seconds(5));

// Runs whatever is ready on the default main context now, without waiting.
void pump_main_loop();

// Pumps the default main context for the given time.
void pump_for(std::chrono::milliseconds time);

// Spawns the task on the current runtime and pumps the main loop until it ends. Returns its
// result, or none when it did not end in time (or threw).
template <class T>
std::optional<T> run_task(reactive::Task<T> task,
                          std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    auto result = std::make_shared<std::optional<T>>();
    auto done = std::make_shared<bool>(false);
    auto wrapper = [](reactive::Task<T> inner, std::shared_ptr<std::optional<T>> out,
                      std::shared_ptr<bool> finished) -> reactive::Task<void> {
        try {
            out->emplace(co_await std::move(inner));
        } catch (...) {
        }
        *finished = true;
    };
    reactive::spawn(wrapper(std::move(task), result, done));
    wait_for([&] { return *done; }, timeout);
    return std::move(*result);
}

// The same for a task without a result: true when it ended (without an exception) in time.
bool run_task(reactive::Task<void> task,
              std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace plinthora::testing
