/*
 * Keeps each component instance's handlers and effects stable across re-renders. A render parks
 * the previous render's handler slots and children, runs the body inside a Runtime::ContextScope
 * for this instance, and lets handler_slot reclaim any slot whose call site and type match.
 * Whatever the new render did not reclaim is dropped afterward. A call site is keyed by file, line
 * and an occurrence count, so one line reached twice in a render yields two sites. Effects are
 * matched by site too, but are replaced in place rather than recreated.
 */
#include "reactive/component.hpp"

#include "reactive/effect.hpp"
#include "reactive/handler.hpp"
#include "reactive/root.hpp"

#include <glib.h>

namespace plinthora::reactive {

namespace detail {

Instance* current_instance() {
    Runtime* runtime = Runtime::current();
    // Null when no runtime is live; make_slot and use_effect then take their fallbacks.
    return runtime == nullptr ? nullptr : runtime->instance();
}

Instance::~Instance() {
    // Children first: they may hold handles to what this instance made.
    previous_children_.clear();
    children_.clear();
}

void Instance::invalidate() {
    // dirty_ stays set until a render completes without throwing.
    dirty_ = true;
    root_.schedule_render();
}

html::Node Instance::render(const std::function<html::Node()>& body) {
    Runtime* runtime = Runtime::current();
    drop_sources();
    // Parked handlers and children can be reclaimed by site during the body. Clearing sites_seen_
    // restarts every occurrence count at 0.
    previous_handlers_ = std::move(handlers_);
    handlers_.clear();
    previous_children_ = std::move(children_);
    children_.clear();
    sites_seen_.clear();
    html::Node output;
    try {
        if (runtime == nullptr) {
            output = body();
        } else {
            const Runtime::ContextScope rendering(*runtime, this, this);
            output = body();
        }
    } catch (...) {
        // Keep what the failed render did not reach, so the next render finds it again.
        for (auto& child : previous_children_) children_.push_back(std::move(child));
        for (auto& handler : previous_handlers_) handlers_.push_back(std::move(handler));
        previous_children_.clear();
        previous_handlers_.clear();
        throw;
    }
    // dirty_ is cleared only here, so a render that threw leaves the instance dirty.
    dirty_ = false;
    // What this render no longer reached goes now: its handlers' ids die with it.
    previous_children_.clear();
    previous_handlers_.clear();
    return output;
}

Instance::Site Instance::next_site(const char* file, unsigned line) {
    Site site{file, line, 0};
    // file is compared as a pointer, not as text. The count is how often this file and line
    // already appeared in this render, so handlers made in a loop get counts 0, 1, 2 and keep
    // their slots when the loop runs again in the same order.
    for (const Site& seen : sites_seen_) {
        if (seen.file == site.file && seen.line == line) ++site.count;
    }
    sites_seen_.push_back(site);
    return site;
}

std::shared_ptr<SlotBase> Instance::handler_slot(std::shared_ptr<SlotBase> fresh, const char* file,
                                                 unsigned line,
                                                 bool (*same_type)(const SlotBase&)) {
    const Site site = next_site(file, line);
    for (auto it = previous_handlers_.begin(); it != previous_handlers_.end(); ++it) {
        // A match needs the same site and the same slot type. It moves into handlers_, so no later
        // call in this render can claim it again.
        if (it->first == site && same_type(*it->second)) {
            auto slot = it->second;
            handlers_.push_back(std::move(*it));
            previous_handlers_.erase(it);
            return slot;
        }
    }
    // With no match, the fresh slot is registered and kept under this site.
    auto slot = register_slot(std::move(fresh));
    handlers_.emplace_back(site, slot);
    return slot;
}

void Instance::effect(std::function<void()> fn, const char* file, unsigned line) {
    const Site site = next_site(file, line);
    // A known site swaps in the new function and keeps its existing state; a new site gets a new
    // state, which is queued on the root at once.
    for (auto& [known, state] : effects_) {
        if (known == site) {
            state->replace(std::move(fn));
            return;
        }
    }
    auto state = std::make_shared<EffectState>(root_, std::move(fn));
    effects_.emplace_back(site, state);
    root_.queue_effect(state);
}

void EffectState::invalidate() {
    // Repeated invalidations before the effect runs queue it only once, and the root is given only
    // a weak reference.
    if (due_) return;
    due_ = true;
    root_.queue_effect(weak_from_this());
    root_.schedule_render();
}

void EffectState::run() {
    if (!due_) return;
    // due_ is cleared before fn runs, so an invalidation during the run queues another run instead
    // of being lost.
    due_ = false;
    drop_sources();
    const TrackingScope tracking(this);
    // An exception is logged and never propagates out of run.
    try {
        if (fn_) fn_();
    } catch (...) {
        g_warning("an effect threw; ignored");
    }
}

std::shared_ptr<SlotBase> make_slot(std::shared_ptr<SlotBase> fresh, const char* file,
                                    unsigned line, bool (*same_type)(const SlotBase&)) {
    // Without a current instance, the slot is registered fresh and tied to no site.
    if (Instance* instance = current_instance()) {
        return instance->handler_slot(std::move(fresh), file, line, same_type);
    }
    return register_slot(std::move(fresh));
}

}  // namespace detail

void use_effect(std::function<void()> fn, const char* file, unsigned line) {
    // With no current instance the call does nothing.
    if (detail::Instance* instance = detail::current_instance()) {
        instance->effect(std::move(fn), file, line);
    }
}

}  // namespace plinthora::reactive
