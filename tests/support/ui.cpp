#include "support/ui.hpp"

#include "platform/build_settings/build_settings.hpp"
#include "storage/storage.hpp"
#include "support/main_loop.hpp"
#include "support/page_pointer.hpp"
#include "support/shell_quote.hpp"
#include "support/window.hpp"
#include "wrapper/launch_settings.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdlib>
#include <sstream>
#include <thread>
#include <utility>

namespace plinthora::testing {

namespace {

using namespace std::chrono_literals;

bool run(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

std::optional<PointerSeen> pointer_seen(shell::Window& window) {
    return pointer_seen_from(evaluate(window, pointer_seen_expression()));
}

// Raises the window, and returns once the X server has done so: windows of other test programs
// on the same display may lie above it.
void raise(shell::Window& window) {
    window.raise();
    gdk_display_sync(gdk_display_get_default());
}

// Runs an xdotool command beside the main loop, which goes on dispatching the page's events
// and the program's commits meanwhile.
bool xdotool_live(const std::string& arguments) {
    std::atomic<bool> done{false};
    bool succeeded = false;
    std::thread keys([&] {
        succeeded = run("xdotool " + arguments);
        done = true;
    });
    wait_for([&] { return done.load(); }, std::chrono::minutes(1));
    keys.join();
    return succeeded;
}

}  // namespace

platform::BuildSettings loopback_settings() {
    // Port 9 on loopback refuses at once: nothing a test forgets to point at a stand-in leaves
    // the machine. The documentation site is only ever handed to the browser, never fetched.
    const std::string nowhere = "http://127.0.0.1:9";
    platform::BuildSettings settings = platform::build_settings();
    settings.backend_url = nowhere;
    settings.twitch_id_origin = nowhere;
    settings.twitch_api_origin = nowhere;
    settings.product_site = nowhere;
    settings.champion_image_base = nowhere;
    return settings;
}

TestServices::TestServices(reactive::Clock& clock, const std::filesystem::path& data_dir)
    : services{
          .clock = &clock,
          .storage = storage::Storage(storage::Location{data_dir}, credentials),
          .settings = loopback_settings(),
          .open_uri =
              [opened = opened](const std::string& uri) {
                  opened->push_back(uri);
                  return true;
              },
      } {}

AppInWindow::AppInWindow(hooks::shared::Services services, hooks::live_match::GameClients game) {
    shell::LaunchSettings settings = wrapper::launch_settings();
    settings.asset_dir = std::filesystem::current_path() / "assets";
    window_ = shell::Window::open(settings);
    if (!window_) return;
    desktop_.window = window_.get();
    reactive::Clock& clock = *services.clock;
    mounted_ = shell::mount(
        *window_, runtime_, clock,
        [this, services = std::move(services), game = std::move(game)](shell::Host) mutable {
            auto app = std::make_unique<wrapper::App>(
                wrapper::AppDeps{desktop_, std::move(services), std::move(game)});
            app_ = app.get();
            return app;
        });
}

AppInWindow::~AppInWindow() {
    mounted_.reset();
    window_.reset();
}

wrapper::App& AppInWindow::app() {
    if (app_ == nullptr) root().render_if_due();
    EXPECT_NE(app_, nullptr);
    return *app_;
}

bool AppInWindow::wait_revealed(std::chrono::milliseconds timeout) {
    if (!window_) return false;
    app();
    return wait_for(
        [&] {
            return window_->page_loaded() &&
                   evaluate(*window_, "document.body.className") == "\"ready\"";
        },
        timeout);
}

void AppInWindow::settle() {
    root().render_if_due();
    // Commits reach the page before any later script: one round trip is enough.
    evaluate(*window_, "1");
}

std::optional<std::string> eval(shell::Window& window, const std::string& expression) {
    return evaluate(window, expression);
}

::testing::AssertionResult page_becomes(AppInWindow& ui, const std::string& expression,
                                        const std::string& expected,
                                        std::chrono::milliseconds deadline) {
    return becomes(
        [&] {
            ui.root().render_if_due();
            return eval(ui.window(), expression).value_or("<error>");
        },
        expected, deadline);
}

std::optional<Point> centre_of(shell::Window& window, const std::string& selector) {
    const std::optional<std::string> found = evaluate(window, centre_expression(selector));
    if (!found || *found == "null") return std::nullopt;
    const auto value = nlohmann::json::parse(*found, nullptr, false);
    if (!value.is_array() || value.size() != 2) return std::nullopt;
    return Point{value[0].get<int>(), value[1].get<int>()};
}

bool point_at(shell::Window& window, Point at) {
    raise(window);
    const shell::WindowFacts facts = window.facts();
    return run("xdotool mousemove " + std::to_string(facts.x + at.x) + " " +
               std::to_string(facts.y + at.y));
}

bool click_at(shell::Window& window, Point at) {
    const std::optional<PointerSeen> before = pointer_seen(window);
    if (!before) return false;
    raise(window);
    const shell::WindowFacts facts = window.facts();
    // One xdotool command: the X server takes the move before the click.
    if (!run("xdotool mousemove " + std::to_string(facts.x + at.x) + " " +
             std::to_string(facts.y + at.y) + " click 1")) {
        return false;
    }
    // A click that closes the window has been taken too.
    return becomes(
        [&] {
            if (!window.is_open()) return true;
            const std::optional<PointerSeen> now = pointer_seen(window);
            return now && now->releases > before->releases;
        },
        true);
}

bool click(shell::Window& window, const std::string& selector) {
    std::optional<Point> at;
    wait_for([&] { return (at = centre_of(window, selector)).has_value(); }, state_deadline);
    return at && click_at(window, *at);
}

bool drag(shell::Window& window, Point from, int dx, int dy) {
    const std::optional<PointerSeen> before = pointer_seen(window);
    if (!before || !point_at(window, from)) return false;
    const shell::WindowFacts at = window.facts();
    if (!run("xdotool mousedown 1")) return false;
    // The pointer moves once the press has reached the page and so its handler.
    if (!becomes([&] { return pointer_seen(window).value_or(*before).presses; },
                 before->presses + 1)) {
        run("xdotool mouseup 1");
        return false;
    }
    for (int step = 1; step <= 5; ++step) {
        run("xdotool mousemove " + std::to_string(at.x + from.x + dx * step / 5) + " " +
            std::to_string(at.y + from.y + dy * step / 5));
        pump_for(30ms);
    }
    return run("xdotool mouseup 1");
}

bool type_text(shell::Window& window, const std::string& text, int delay_ms) {
    raise(window);
    return xdotool_live("type --delay " + std::to_string(delay_ms) + " -- " +
                        testing::shell_quoted(text));
}

bool press_key(shell::Window& window, const std::string& key, int times) {
    raise(window);
    std::string keys = "key --delay 0 --";
    for (int i = 0; i < times; ++i) keys.append(" ").append(testing::shell_quoted(key));
    return xdotool_live(keys);
}

std::optional<std::string> clipboard_text() {
    // Waits on the main loop for the clipboard's owner, which may be this very process.
    gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    if (text == nullptr) return std::nullopt;
    std::string out = text;
    g_free(text);
    return out;
}

bool save_screenshot(shell::Window& window, const std::string& name) {
    const char* dir = std::getenv("PL_SCREENSHOT_DIR");
    if (dir == nullptr || *dir == '\0') return true;
    raise(window);
    // Two frames, so the last commit and its transitions have painted.
    evaluate(window,
             "new Promise(function(r){requestAnimationFrame(function(){"
             "requestAnimationFrame(function(){r(1)})})})");
    pump_for(300ms);
    const std::optional<shell::Image> shot = window.capture();
    if (!shot || shot->width <= 0 || shot->height <= 0) return false;
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = std::filesystem::path(dir) / (name + ".png");
    GdkPixbuf* pixbuf =
        gdk_pixbuf_new_from_data(shot->rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8, shot->width,
                                 shot->height, shot->width * 4, nullptr, nullptr);
    if (pixbuf == nullptr) return false;
    GError* error = nullptr;
    const gboolean saved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", &error, nullptr);
    if (error != nullptr) g_error_free(error);
    g_object_unref(pixbuf);
    return saved != FALSE;
}

}  // namespace plinthora::testing
