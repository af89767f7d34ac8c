// Event handlers: Handler<Arg> is a cheap copyable handle to one callback that the page can call
// by its decimal id (click and mouse-down give no value, input gives the whole value text).
//
// Identity: two handles are equal when they name the same callback, so a handler field in a
// properties record compares by identity and does not defeat memoization. A handler made with
// handler() during a component's render keeps its id across that component's renders (it is
// keyed by its call site, file and line, and its count there in the render) and takes the newest
// callback each time; it lives while its component keeps making it in its renders, or while some
// handle to it lives (a task, an action or a cached properties record). A handler made outside any
// render (as a member of the root component, say) lives as long as its handles. Ids are never
// reused; an event for an id that no live handler holds is ignored.
//
// Ids come from the current Runtime: a handler made without one has id 0 and binds nothing, so a
// test of a component's element tree creates a Runtime to see its handler attributes.
//
// Handler<void> and Handler<std::string> can be bound to elements; a handler of any other
// argument type is only called from code (a component binds a click to `h(value)` through a
// handler of its own). Main thread only.
#pragma once

#include "html/node.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace plinthora::reactive {

using HandlerId = html::HandlerId;

namespace detail {

class SlotBase;

// The runtime's map from ids to live handlers (weak: a handler dies with its last handle).
class HandlerRegistry {
public:
    HandlerId add(const std::shared_ptr<SlotBase>& slot);
    void remove(HandlerId id) { slots_.erase(id); }
    // Calls the live handler with this id; false when there is none.
    bool dispatch(HandlerId id, std::string_view value);
    std::size_t size() const { return slots_.size(); }

private:
    HandlerId next_id_ = 1;
    std::unordered_map<HandlerId, std::weak_ptr<SlotBase>> slots_;
};

class SlotBase {
public:
    SlotBase() = default;
    SlotBase(const SlotBase&) = delete;
    SlotBase& operator=(const SlotBase&) = delete;
    virtual ~SlotBase() {
        if (auto registry = registry_.lock()) registry->remove(id_);
    }
    virtual void dispatch(std::string_view value) = 0;
    HandlerId id() const { return id_; }

private:
    friend std::shared_ptr<SlotBase> register_slot(std::shared_ptr<SlotBase> slot);
    HandlerId id_ = 0;
    std::weak_ptr<HandlerRegistry> registry_;
};

template <class Arg>
struct CallbackOf {
    using type = std::function<void(Arg)>;
};
template <>
struct CallbackOf<void> {
    using type = std::function<void()>;
};

template <class Arg>
class Slot final : public SlotBase {
public:
    using Fn = typename CallbackOf<Arg>::type;
    explicit Slot(Fn fn) : fn_(std::move(fn)) {}

    void dispatch(std::string_view value) override {
        if constexpr (std::is_void_v<Arg>) {
            (void)value;
            call();
        } else if constexpr (std::is_same_v<Arg, std::string>) {
            call(std::string(value));
        } else {
            (void)value;  // not bindable to an element; ignore what the page sends
        }
    }
    template <class... A>
    void call(A&&... arg) const {
        if (fn_) {
            auto fn = fn_;  // the callback may replace itself
            fn(std::forward<A>(arg)...);
        }
    }
    void replace(Fn fn) { fn_ = std::move(fn); }

private:
    Fn fn_;
};

// Gives a fresh slot its id in the current runtime's registry (none without a runtime).
std::shared_ptr<SlotBase> register_slot(std::shared_ptr<SlotBase> slot);

// Inside a render: the slot that the component being rendered made at this call site and count
// in its previous render (if of the same type), else the fresh one, registered. Outside a
// render: the fresh one, registered.
std::shared_ptr<SlotBase> make_slot(std::shared_ptr<SlotBase> fresh, const char* file,
                                    unsigned line, bool (*same_type)(const SlotBase&));

}  // namespace detail

template <class Arg = void>
class Handler {
public:
    using Fn = typename detail::Slot<Arg>::Fn;

    Handler() = default;  // a handler that does nothing and has id 0
    explicit Handler(std::shared_ptr<detail::Slot<Arg>> slot) : slot_(std::move(slot)) {}

    HandlerId id() const { return slot_ ? slot_->id() : 0; }
    explicit operator bool() const { return static_cast<bool>(slot_); }

    void operator()() const requires std::is_void_v<Arg> {
        if (slot_) slot_->call();
    }
    template <class A = Arg>
    requires(!std::is_void_v<A>) void operator()(A arg) const {
        if (slot_) slot_->call(std::move(arg));
    }

    bool operator==(const Handler& other) const { return slot_ == other.slot_; }

private:
    std::shared_ptr<detail::Slot<Arg>> slot_;
};

// Makes (or, inside a render, finds again) the handler of this call site.
template <class Arg = void, class F>
Handler<Arg> handler(F&& fn, const char* file = __builtin_FILE(),
                     unsigned line = __builtin_LINE()) {
    using Slot = detail::Slot<Arg>;
    typename Slot::Fn callback(std::forward<F>(fn));
    auto fresh = std::make_shared<Slot>(callback);
    auto slot = std::static_pointer_cast<Slot>(detail::make_slot(
        std::move(fresh), file, line,
        [](const detail::SlotBase& s) { return dynamic_cast<const Slot*>(&s) != nullptr; }));
    slot->replace(std::move(callback));
    return Handler<Arg>(std::move(slot));
}

// Marks where a stop-propagation handler goes: the page stops the event at an element that
// carries it (html::Element::stop), so it has no callback and no id. All compare equal.
struct StopPropagation {
    bool operator==(const StopPropagation&) const = default;
};

inline StopPropagation stop_propagation() {
    return {};
}

}  // namespace plinthora::reactive
