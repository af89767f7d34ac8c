// The root of the rendered tree: renders the root component, subscribes to what that render read,
// renders again (once, coalesced, at a later main-loop turn) after any write to it, and hands each
// committed tree to the commit callback. Also the entry for events from the page.
//
// A render, in order: the root component's function runs (children rendered or reused, see
// component.hpp); the tree goes to the commit callback; the effects that are due run; then the
// tasks and loads started during the render start, in start order. An exception thrown by a
// render skips that commit (the previous page stays); none reaches the main loop.
//
// Lifetime: create after the Runtime and destroy before it. Destroying the root destroys the
// component tree and the root function (with what it owns). Main thread only.
#pragma once

#include "html/node.hpp"
#include "reactive/component.hpp"
#include "reactive/handler.hpp"
#include "reactive/main_loop.hpp"
#include "reactive/runtime.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace plinthora::reactive {

class Root {
public:
    using RenderFn = std::function<html::Node()>;
    using CommitFn = std::function<void(const html::Node&)>;

    // Schedules the first render at the next main-loop turn.
    Root(Runtime& runtime, RenderFn render, CommitFn commit);
    Root(const Root&) = delete;
    Root& operator=(const Root&) = delete;
    ~Root();

    // An event from the page: type "click", "mousedown" or "input"; value is the input's text.
    // Calls the live handler with this id and returns true; an unknown type, or an id that no
    // live handler holds, is ignored (false). A handler's exception is swallowed.
    bool dispatch(HandlerId id, std::string_view type, std::string_view value);

    // Renders now if a render is due (tests and the shell's first paint); false when none was.
    bool render_if_due();
    bool render_due() const { return due_.scheduled(); }
    std::uint64_t render_count() const { return renders_; }

    // ---- for instances and effects ----
    void schedule_render();
    void queue_effect(std::weak_ptr<detail::EffectState> effect);

private:
    void render();

    Runtime& runtime_;
    RenderFn render_fn_;
    CommitFn commit_;
    std::unique_ptr<detail::Instance> tree_;
    std::vector<std::weak_ptr<detail::EffectState>> effects_due_;
    MainLoopCallback due_;
    bool rendering_ = false;
    bool render_again_ = false;
    std::uint64_t renders_ = 0;
};

// Makes a Root whose root component is the object that make_app() returns (a unique_ptr to a
// type with `html::Node render()`), built at the first render so that what its constructor
// creates and starts belongs to that render: its tasks and loads start after it commits. The
// object lives as long as the root.
template <class MakeApp>
std::unique_ptr<Root> mount(Runtime& runtime, Root::CommitFn commit, MakeApp make_app) {
    using AppPtr = std::invoke_result_t<MakeApp&>;
    auto app = std::make_shared<AppPtr>();
    return std::make_unique<Root>(
        runtime,
        [app, make = std::move(make_app)]() mutable {
            if (!*app) *app = make();
            return (*app)->render();
        },
        std::move(commit));
}

}  // namespace plinthora::reactive
