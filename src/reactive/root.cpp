/*
 * Runs the render cycle: the constructor arms the due callback, writes reach schedule_render, and
 * render() renders the tree inside a RenderScope, commits it, then runs the queued effects.
 */
#include "reactive/root.hpp"

#include "reactive/effect.hpp"
#include "reactive/handler.hpp"

#include <glib.h>

namespace plinthora::reactive {

Root::Root(Runtime& runtime, RenderFn render, CommitFn commit)
    : runtime_(runtime),
      render_fn_(std::move(render)),
      commit_(std::move(commit)),
      tree_(std::make_unique<detail::Instance>(*this)) {
    schedule_render();
}

Root::~Root() {
    due_.cancel();
    // The tree first (its children may hold what the root function owns), then the function.
    tree_.reset();
    render_fn_ = nullptr;
}

bool Root::dispatch(HandlerId id, std::string_view type, std::string_view value) {
    if (!html::parse_event(type)) return false;
    try {
        return runtime_.handlers()->dispatch(id, value);
    } catch (...) {
        g_warning("an event handler threw; ignored");
        // True: a live handler was found and called, even though it threw.
        return true;
    }
}

bool Root::render_if_due() {
    if (rendering_ || !due_.scheduled()) return false;
    render();
    return true;
}

void Root::schedule_render() {
    if (rendering_) {
        render_again_ = true;
        return;
    }
    due_.schedule([this] { render(); });
}

void Root::queue_effect(std::weak_ptr<detail::EffectState> effect) {
    effects_due_.push_back(std::move(effect));
}

void Root::render() {
    // Cancelling first lets a render forced by render_if_due replace the armed one.
    due_.cancel();
    ++renders_;
    {
        // Work started during the render (and by its effects) starts when this scope ends.
        const Runtime::RenderScope scope(runtime_);
        rendering_ = true;
        render_again_ = false;
        std::optional<html::Node> tree;
        try {
            tree = tree_->render(render_fn_);
        } catch (...) {
            g_warning("a render threw; its commit is skipped");
        }
        rendering_ = false;
        // A render that threw commits nothing and leaves queued effects for the next render that
        // succeeds.
        if (tree) {
            try {
                if (commit_) commit_(*tree);
            } catch (...) {
                g_warning("the commit callback threw; ignored");
            }
            // Moved out first, so effects queued while these run wait for a later commit.
            auto due = std::move(effects_due_);
            effects_due_.clear();
            for (const auto& weak : due) {
                if (auto effect = weak.lock()) effect->run();
            }
        }
    }
    // Writes during the tree's render only set this flag; here they become one render at a later
    // turn.
    if (render_again_) {
        render_again_ = false;
        schedule_render();
    }
}

}  // namespace plinthora::reactive
