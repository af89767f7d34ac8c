// Tests of the real program window: the real root component mounted in a real window with a
// test's own services, and a streamer's input on it, given with the real pointer and keyboard
// (xdotool on the test's X display), plus screenshots for review by eye.
#pragma once

#include "hooks/shared/services.hpp"
#include "platform/build_settings/build_settings.hpp"
#include "reactive/clock.hpp"
#include "reactive/root.hpp"
#include "reactive/runtime.hpp"
#include "shell/launch.hpp"
#include "shell/window.hpp"
#include "support/becomes.hpp"
#include "support/memory_credential_store.hpp"
#include "wrapper/app.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plinthora::testing {

// The build's settings with every origin the program fetches from pointed at a refused
// loopback port.
platform::BuildSettings loopback_settings();

// Services for a test: the given clock, a storage folder of the test's own with an in-memory
// credential store, the loopback settings, and a browser that only records the addresses.
struct TestServices {
    TestServices(reactive::Clock& clock, const std::filesystem::path& data_dir);

    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    std::shared_ptr<std::vector<std::string>> opened = std::make_shared<std::vector<std::string>>();
    hooks::shared::Services services;
};

// The program's window (600 x 700, no frame, the built assets) with the real App mounted on a
// runtime of its own. Create the clock before it and destroy it after.
class AppInWindow {
public:
    explicit AppInWindow(hooks::shared::Services services,
                         hooks::live_match::GameClients game = {});
    ~AppInWindow();
    AppInWindow(const AppInWindow&) = delete;
    AppInWindow& operator=(const AppInWindow&) = delete;

    // False when no window could be opened (no display).
    bool opened() const { return window_ != nullptr; }
    shell::Window& window() { return *window_; }
    reactive::Runtime& runtime() { return runtime_; }
    reactive::Root& root() { return mounted_->root(); }
    // The window operations the App asked for, in order: "move", "minimize", "close".
    const std::vector<std::string>& desktop_calls() const { return desktop_.calls; }
    // The App, built at the first render (waits for it).
    wrapper::App& app();

    // Waits until the page has loaded and the start-up guard has revealed it.
    bool wait_revealed(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Renders what is due and waits until the page has taken the commit.
    void settle();

private:
    // Records each window operation and passes it on to the window.
    struct RecordingDesktop final : shell::Desktop {
        void evaluate_script(std::string script) override {
            window->evaluate_script(std::move(script));
        }
        void start_move() override {
            calls.emplace_back("move");
            window->start_move();
        }
        void minimize() override {
            calls.emplace_back("minimize");
            window->minimize();
        }
        void close() override {
            calls.emplace_back("close");
            window->close();
        }
        bool is_fullscreen() const override { return window->is_fullscreen(); }

        shell::Window* window = nullptr;
        std::vector<std::string> calls;
    };

    reactive::Runtime runtime_;
    std::unique_ptr<shell::Window> window_;
    RecordingDesktop desktop_;
    std::unique_ptr<shell::MountedRoot> mounted_;
    wrapper::App* app_ = nullptr;
};

// Evaluates a page expression; its JSON value, or none on an error in the page.
std::optional<std::string> eval(shell::Window& window, const std::string& expression);

// The check after an input: waits until the page expression's JSON value is `expected`,
// rendering what is due before each read.
::testing::AssertionResult page_becomes(AppInWindow& ui, const std::string& expression,
                                        const std::string& expected,
                                        std::chrono::milliseconds deadline = state_deadline);

// The centre of the first element that matches, in window coordinates, scrolled into view
// first; none when nothing matches or it has no box.
struct Point {
    int x = 0;
    int y = 0;
};
std::optional<Point> centre_of(shell::Window& window, const std::string& selector);

// Real pointer input, each after raising the window. A click returns once the page has seen it
// (or the window has closed), so that everything the page sent the program for it has come: a
// check that nothing came of it reads at once. Its effects on the page come later, and a check
// of one waits for it.
// Waits until the element has a box (an earlier input may only now bring it), then moves the
// pointer to its centre and presses and releases the primary button. False when the element
// never shows, xdotool failed or the page never saw the click.
bool click(shell::Window& window, const std::string& selector);
// The same at a point of the window.
bool click_at(shell::Window& window, Point at);
// Moves the pointer to a point of the window without clicking.
bool point_at(shell::Window& window, Point at);
// Presses the primary button at the point, drags by (dx, dy) once the page has seen the press,
// and releases. False when the page never saw the press.
bool drag(shell::Window& window, Point from, int dx, int dy);

// Real key input to the focused element, given by xdotool beside the main loop, so that the
// page's input events reach the program and its commits reach the page while keys still
// arrive, as when a streamer types: the text (delay_ms between keys; 0 is as fast as the server
// takes them), or one key by its X name ("BackSpace", "Left", "ctrl+a") pressed `times` times.
bool type_text(shell::Window& window, const std::string& text, int delay_ms = 0);
bool press_key(shell::Window& window, const std::string& key, int times = 1);

// The text on the desktop's clipboard (where a copy in the page puts it); none when it holds no
// text.
std::optional<std::string> clipboard_text();

// Writes what the window shows to $PL_SCREENSHOT_DIR/<name>.png when that variable is set
// (after the page has painted); does nothing otherwise. True when written or not asked for.
bool save_screenshot(shell::Window& window, const std::string& name);

}  // namespace plinthora::testing
