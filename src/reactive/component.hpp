// Components: `html::Node render(const Props&)` functions whose output is memoized by props
// equality. Inside a render, component(render, props) renders the child only when it is new, when
// its props differ from its previous ones (props compare field by field with a defaulted
// operator==; handler fields compare by identity), or when a value it read has been written
// since; otherwise it returns the child's previous tree. A child exists while its parent keeps
// rendering it: children are matched by their render function and their count among the
// parent's children of that function, and a child the parent's render no longer reaches is
// destroyed with its handlers and effects.
//
// Reads anywhere in the tree subscribe the component that read them; a write renders the root
// again, which reaches the children that read the value. Main thread only.
#pragma once

#include "html/node.hpp"
#include "reactive/runtime.hpp"
#include "reactive/tracking.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace plinthora::reactive {

class Root;

namespace detail {

class SlotBase;
class EffectState;

// One component position in the tree: what its last render read, made and reached.
class Instance : public Observer {
public:
    explicit Instance(Root& root) : root_(root) {}
    ~Instance() override;

    void invalidate() override;
    bool dirty() const { return dirty_; }
    Root& root() const { return root_; }

    // Runs a render of this instance: reads subscribe it, handlers and children it makes are
    // its own. Keeps only the handlers and children that this render made or reached.
    html::Node render(const std::function<html::Node()>& body);

    // The child at this position (created on first use).
    template <class Child, class Match, class Make>
    Child& child(Match&& match, Make&& make);

    std::shared_ptr<SlotBase> handler_slot(std::shared_ptr<SlotBase> fresh, const char* file,
                                           unsigned line, bool (*same_type)(const SlotBase&));
    void effect(std::function<void()> fn, const char* file, unsigned line);

protected:
    Root& root_;
    bool dirty_ = true;

private:
    struct Site {
        std::string_view file;
        unsigned line = 0;
        unsigned count = 0;
        bool operator==(const Site&) const = default;
    };
    Site next_site(const char* file, unsigned line);

    std::vector<Site> sites_seen_;  // this render's call sites, for their counts
    std::vector<std::pair<Site, std::shared_ptr<SlotBase>>> handlers_, previous_handlers_;
    std::vector<std::pair<Site, std::shared_ptr<EffectState>>> effects_;
    std::vector<std::unique_ptr<Instance>> children_, previous_children_;
};

template <class Props>
class ComponentInstance final : public Instance {
public:
    using Render = html::Node (*)(const Props&);
    ComponentInstance(Root& root, Render render) : Instance(root), render_(render) {}

    Render render_function() const { return render_; }

    html::Node render_with(const Props& props) {
        if (!dirty_ && props_ && *props_ == props) return output_;
        props_.emplace(props);
        output_ = render([this] { return render_(*props_); });
        return output_;
    }

private:
    Render render_;
    std::optional<Props> props_;
    html::Node output_;
};

template <class Child, class Match, class Make>
Child& Instance::child(Match&& match, Make&& make) {
    // The n-th child of a kind in this render takes the n-th of that kind from the previous one.
    for (auto it = previous_children_.begin(); it != previous_children_.end(); ++it) {
        auto* candidate = dynamic_cast<Child*>(it->get());
        if (candidate != nullptr && match(*candidate)) {
            children_.push_back(std::move(*it));
            previous_children_.erase(it);
            return *candidate;
        }
    }
    children_.push_back(make());
    return static_cast<Child&>(*children_.back());
}

Instance* current_instance();

}  // namespace detail

template <class Props>
html::Node component(html::Node (*render)(const Props&), const Props& props) {
    detail::Instance* parent = detail::current_instance();
    if (parent == nullptr) return render(props);
    using Child = detail::ComponentInstance<Props>;
    auto& child =
        parent->child<Child>([render](const Child& c) { return c.render_function() == render; },
                             [&]() -> std::unique_ptr<detail::Instance> {
                                 return std::make_unique<Child>(parent->root(), render);
                             });
    return child.render_with(props);
}

// Registers an effect of the component being rendered, at this call site: it runs after the
// render that made it has been committed (right after the commit callback returns), reading
// values untracked by the render but tracked for itself: when one of them is written, it runs
// again after the next commit. A later render at the same site only replaces its function; it
// lives as long as its component. Outside a render it is ignored.
void use_effect(std::function<void()> fn, const char* file = __builtin_FILE(),
                unsigned line = __builtin_LINE());

}  // namespace plinthora::reactive
