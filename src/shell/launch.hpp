// Runs a root component in the window: every render is committed to the page, every event of
// the page goes to the root's handlers, and the event loop runs until the window is closed.
#pragma once

#include "html/node.hpp"
#include "reactive/clock.hpp"
#include "reactive/root.hpp"
#include "reactive/runtime.hpp"
#include "shell/document.hpp"
#include "shell/window.hpp"
#if PLINTHORA_PAGE_PROBE
#include "shell/page_probe.hpp"
#endif

#include <memory>
#include <utility>

namespace plinthora::shell {

// What a root component is built with: the window it lives in and the clock of its tasks.
struct Host {
    Desktop& desktop;
    reactive::Clock& clock;
};

// A root component mounted in a window; unmounting stops the page's events first.
class MountedRoot {
public:
    MountedRoot(Window& window, std::unique_ptr<reactive::Root> root,
                std::shared_ptr<CommitFilter> commits = nullptr)
        : window_(window), root_(std::move(root)), commits_(std::move(commits)) {
        window_.set_event_receiver([this](const PageEvent& event) {
            if (commits_ && event.type == EventType::Input) commits_->page_edited();
            root_->dispatch(event.id, html::event_name(to_html_event(event.type)), event.value);
        });
    }
    MountedRoot(const MountedRoot&) = delete;
    MountedRoot& operator=(const MountedRoot&) = delete;
    ~MountedRoot() { window_.set_event_receiver({}); }

    reactive::Root& root() { return *root_; }

private:
    static html::Event to_html_event(EventType type) {
        switch (type) {
            case EventType::MouseDown:
                return html::Event::MouseDown;
            case EventType::Input:
                return html::Event::Input;
            case EventType::Click:
                break;
        }
        return html::Event::Click;
    }

    Window& window_;
    std::unique_ptr<reactive::Root> root_;
    std::shared_ptr<CommitFilter> commits_;
};

// Mounts the root component that make_app(Host) returns (a unique_ptr to a type with
// `html::Node render()`); its first render comes at the next main-loop turn.
template <class MakeApp>
std::unique_ptr<MountedRoot> mount(Window& window, reactive::Runtime& runtime,
                                   reactive::Clock& clock, MakeApp make_app) {
    auto commits = std::make_shared<CommitFilter>();
    auto root = reactive::mount(
        runtime,
        [&window, commits](const html::Node& tree) {
            const DocumentParts parts = split_document(tree);
            if (commits->admit(parts)) window.commit(parts.head, parts.body);
        },
        [&window, &clock, make = std::move(make_app)]() mutable {
            return make(Host{window, clock});
        });
    return std::make_unique<MountedRoot>(window, std::move(root), std::move(commits));
}

// Opens the window, mounts the root component and runs until the window is closed. Returns
// false when no window could be opened.
template <class MakeApp>
bool launch(const LaunchSettings& settings, MakeApp make_app) {
    reactive::SystemClock clock;
    reactive::Runtime runtime;
    const std::unique_ptr<Window> window = Window::open(settings);
    if (!window) {
        return false;
    }
    {
#if PLINTHORA_PAGE_PROBE
        const auto probe = PageProbe::from_environment(*window);
#endif
        const auto mounted = mount(*window, runtime, clock, std::move(make_app));
        window->run();
    }
    return true;
}

}  // namespace plinthora::shell
