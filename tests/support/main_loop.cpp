/*
 * Drives the default GLib main context from tests: wait_for iterates it, blocking, until a
 * predicate holds or a deadline passes, pump_for and run_task build on it, and pump_main_loop only
 * drains what is ready.
 */
#include "support/main_loop.hpp"

#include <glib.h>

#include <memory>

namespace plinthora::testing {

namespace {

gboolean wake(gpointer) {
    // Keeps the timeout source firing every 5 ms until wait_for destroys it.
    return G_SOURCE_CONTINUE;
}

}  // namespace

bool wait_for(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // A short periodic wake-up, so a blocking iteration never outlasts the deadline by much.
    GSource* ticker = g_timeout_source_new(5);
    g_source_set_callback(ticker, wake, nullptr, nullptr);
    g_source_attach(ticker, g_main_context_default());
    // Checked before any iteration, so a predicate already true returns without pumping.
    bool satisfied = predicate();
    while (!satisfied && std::chrono::steady_clock::now() < deadline) {
        g_main_context_iteration(g_main_context_default(), TRUE);
        satisfied = predicate();
    }
    // Destroy detaches the source; unref drops the reference that g_timeout_source_new gave.
    g_source_destroy(ticker);
    g_source_unref(ticker);
    return satisfied;
}

void pump_main_loop() {
    while (g_main_context_iteration(g_main_context_default(), FALSE)) {
    }
}

void pump_for(std::chrono::milliseconds time) {
    wait_for([] { return false; }, time);
}

bool run_task(reactive::Task<void> task, std::chrono::milliseconds timeout) {
    // Passed by value into the coroutine, so a task still running at the timeout keeps these alive
    // after this call returns.
    auto ok = std::make_shared<bool>(false);
    auto done = std::make_shared<bool>(false);
    auto wrapper = [](reactive::Task<void> inner, std::shared_ptr<bool> succeeded,
                      std::shared_ptr<bool> finished) -> reactive::Task<void> {
        // An exception from the task is swallowed, leaving ok false.
        try {
            co_await std::move(inner);
            *succeeded = true;
        } catch (...) {
        }
        *finished = true;
    };
    reactive::spawn(wrapper(std::move(task), ok, done));
    wait_for([&] { return *done; }, timeout);
    return *ok;
}

}  // namespace plinthora::testing
