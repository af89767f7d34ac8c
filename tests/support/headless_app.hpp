// The real root component without a window: mounted on a runtime of its own and a virtual
// clock that no one moves, with a storage folder of its own (the given files in it), an
// in-memory credential store, loopback-only settings and no League client. Each commit's tree is
// kept for queries.
#pragma once

#include "html/node.hpp"
#include "reactive/clock.hpp"
#include "reactive/root.hpp"
#include "reactive/runtime.hpp"
#include "shell/desktop.hpp"
#include "support/temp_folder.hpp"
#include "wrapper/app.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plinthora::testing {

// Records what the App asks of its window.
class RecordedDesktop final : public shell::Desktop {
public:
    void evaluate_script(std::string) override { ++scripts; }
    void start_move() override { calls.emplace_back("move"); }
    void minimize() override { calls.emplace_back("minimize"); }
    void close() override { calls.emplace_back("close"); }
    bool is_fullscreen() const override { return fullscreen; }

    int scripts = 0;
    bool fullscreen = false;
    std::vector<std::string> calls;
};

class HeadlessApp {
public:
    // files: names in the storage folder ("locale.txt") and their text. Renders once.
    explicit HeadlessApp(const std::map<std::string, std::string>& files = {});

    // Renders if a write asked for it; true when it did.
    bool rendered_again() { return root->render_if_due(); }
    // Renders until nothing more is due (the loads' first results arrive after the first render).
    void settle();
    // Calls the click handler bound to the element, then settles.
    void click(const html::Node& element);

    reactive::VirtualClock clock{1'700'000'000'000};
    reactive::Runtime runtime;
    TempFolder folder;
    RecordedDesktop desktop;
    std::unique_ptr<reactive::Root> root;
    wrapper::App* app = nullptr;
    html::Node last;
};

}  // namespace plinthora::testing
