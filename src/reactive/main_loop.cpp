/*
 * Posts callbacks to GLib's default main context as one-shot idle sources at default priority.
 * post_to_main gives each source a heap copy of the function, freed by the source's destroy
 * notify; MainLoopCallback keeps at most one armed source and clears its state before running, so
 * the callback may reschedule or destroy its owner.
 */
#include "reactive/main_loop.hpp"

#include <glib.h>

#include <memory>
#include <utility>

namespace plinthora::reactive {

namespace {

gboolean run_posted(gpointer data) {
    auto* fn = static_cast<std::function<void()>*>(data);
    try {
        (*fn)();
    } catch (...) {
        g_warning("a callback posted to the main loop threw; ignored");
    }
    // Removing the source makes it fire once; GLib then calls delete_posted on the function.
    return G_SOURCE_REMOVE;
}

void delete_posted(gpointer data) {
    delete static_cast<std::function<void()>*>(data);
}

}  // namespace

void post_to_main(std::function<void()> fn) {
    if (!fn) return;
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, run_posted, new std::function<void()>(std::move(fn)),
                          delete_posted);
    g_source_attach(source, g_main_context_default());
    g_source_unref(source);
}

MainLoopCallback::~MainLoopCallback() {
    cancel();
}

void MainLoopCallback::schedule(std::function<void()> fn) {
    if (source_ != nullptr) return;
    fn_ = std::move(fn);
    GSource* source = g_idle_source_new();
    g_source_set_priority(source, G_PRIORITY_DEFAULT);
    g_source_set_callback(source, &MainLoopCallback::dispatch, this, nullptr);
    g_source_attach(source, g_main_context_default());
    source_ = source;
}

void MainLoopCallback::cancel() {
    if (source_ == nullptr) return;
    auto* source = static_cast<GSource*>(source_);
    // Cleared before destroy so scheduled() is false; unref drops the reference schedule kept.
    source_ = nullptr;
    g_source_destroy(source);
    g_source_unref(source);
    fn_ = nullptr;
}

int MainLoopCallback::dispatch(void* data) {
    auto* self = static_cast<MainLoopCallback*>(data);
    auto* source = static_cast<GSource*>(self->source_);
    self->source_ = nullptr;
    auto fn = std::move(self->fn_);
    self->fn_ = nullptr;
    // Drops the reference schedule kept; returning G_SOURCE_REMOVE lets GLib release its own.
    g_source_unref(source);
    // The callback may destroy `self`; nothing below touches it.
    try {
        if (fn) fn();
    } catch (...) {
        g_warning("a main-loop callback threw; ignored");
    }
    return G_SOURCE_REMOVE;
}

}  // namespace plinthora::reactive
