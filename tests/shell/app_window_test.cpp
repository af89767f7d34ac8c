// The root component mounted in the real window, as the program starts it: the head and the
// empty app frame reach the page, the guard is evaluated once and reveals the page, and later
// renders neither duplicate the head nor evaluate the guard again.
#include "reactive/clock.hpp"
#include "reactive/runtime.hpp"
#include "shell/launch.hpp"
#include "support/main_loop.hpp"
#include "support/window.hpp"
#include "wrapper/app.hpp"
#include "wrapper/launch_settings.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace plinthora::shell {
namespace {

using namespace std::chrono_literals;

using testing::wait_for;

// Passes everything on to the window and counts the scripts.
class CountingDesktop final : public Desktop {
public:
    explicit CountingDesktop(Desktop& inner) : inner_(inner) {}
    // Counts each script before forwarding it; the tests expect the App to evaluate exactly one,
    // the guard.
    void evaluate_script(std::string script) override {
        ++scripts;
        inner_.evaluate_script(std::move(script));
    }
    void start_move() override { inner_.start_move(); }
    void minimize() override { inner_.minimize(); }
    void close() override { inner_.close(); }
    bool is_fullscreen() const override { return inner_.is_fullscreen(); }

    int scripts = 0;

private:
    Desktop& inner_;
};

class AppWindow : public ::testing::Test {
protected:
    void SetUp() override {
        LaunchSettings settings = wrapper::launch_settings();
        // Assets are read from the assets folder under the working directory.
        settings.asset_dir = std::filesystem::current_path() / "assets";
        window = Window::open(settings);
        // Without a display Window::open gives null, and this assertion stops the test before any
        // mount.
        ASSERT_NE(window, nullptr) << "no display";
        counting = std::make_unique<CountingDesktop>(*window);
        // mount gets the window itself while the App gets the counting wrapper, so scripts counts
        // only what the App evaluates.
        mounted = mount(*window, runtime, clock, [this](Host host) {
            EXPECT_EQ(&host.desktop, window.get());
            return std::make_unique<wrapper::App>(
                wrapper::AppDeps{*counting, wrapper::system_services(host.clock)});
        });
    }

    // The mounted root is released before the window it was mounted into, the reverse of SetUp's
    // order.
    void TearDown() override {
        mounted.reset();
        window.reset();
    }

    // The result is the JSON text of the value, so an empty string reads as "\"\"" and an array as
    // "[1,1]".
    std::optional<std::string> eval(const std::string& expression) {
        return testing::evaluate(*window, expression);
    }

    reactive::SystemClock clock;
    reactive::Runtime runtime;
    std::unique_ptr<Window> window;
    std::unique_ptr<CountingDesktop> counting;
    std::unique_ptr<MountedRoot> mounted;
};

TEST_F(AppWindow, StartsHiddenThenRevealsTheTitleBarAndTheSplash) {
    EXPECT_TRUE(window->facts().has_icon);
    ASSERT_TRUE(wait_for([&] { return window->page_loaded(); }, 20s));
    // Just after the page loads, the body class is still empty.
    EXPECT_EQ(eval("document.body.className"), "\"\"");  // the guard has not decided yet

    ASSERT_TRUE(wait_for([&] { return eval("document.body.className") == "\"ready\""; }, 4s));
    // Reaching "ready" took exactly one script.
    EXPECT_EQ(counting->scripts, 1);
    // The head has 49 children: two with different text, the second holding 6 @font-face rules
    // (split count minus one), and 47 stylesheet links, matching the manifest's 6 fonts and 47 CSS
    // files.
    EXPECT_EQ(eval("[document.head.children.length, document.head.children[0].textContent ==="
                   " document.head.children[1].textContent,"
                   " document.head.children[1].textContent.split('@font-face').length - 1,"
                   " document.querySelectorAll('head > link[rel=\"stylesheet\"]').length]"),
              "[49,false,6,47]");
    EXPECT_EQ(
        eval("[document.querySelectorAll('body > .app > header.title-bar').length,"
             " document.querySelectorAll('body > .app > main.app__content > .splash').length]"),
        "[1,1]");
    // Revealed, the frame shows the page's own dark background across the whole window.
    wait_for([] { return false; }, 400ms);
    EXPECT_EQ(eval("getComputedStyle(document.body).opacity"), "\"1\"");
    const auto shot = window->capture();
    ASSERT_TRUE(shot);
    // A pixel near the bottom-left corner is opaque (5, 5, 5).
    EXPECT_EQ(shot->pixel(4, 696), (Rgba{5, 5, 5, 255}));
    // Every request the window served was answered with 200.
    for (const auto& r : window->served_requests()) {
        EXPECT_EQ(r.status, 200) << r.uri;
    }
}

TEST_F(AppWindow, LaterRendersKeepOneHeadAndOneGuard) {
    ASSERT_TRUE(wait_for([&] { return eval("document.body.className") == "\"ready\""; }, 20s));
    // Marks the first link; if a later render replaced the head, the link found afterwards would
    // lack __seen.
    eval("document.querySelector('head > link').__seen = 1");
    const std::uint64_t before = mounted->root().render_count();
    for (int i = 0; i < 3; ++i) {
        mounted->root().schedule_render();
        // Each schedule_render is followed by one due render, so render_count rises by exactly 3.
        ASSERT_TRUE(mounted->root().render_if_due());
    }
    EXPECT_EQ(mounted->root().render_count(), before + 3);
    // Three more renders added no script, so the guard was evaluated only once.
    EXPECT_EQ(counting->scripts, 1);
    EXPECT_EQ(eval("[document.head.children.length, document.body.className,"
                   " document.querySelector('head > link').__seen]"),
              "[49,\"ready\",1]");
}

}  // namespace
}  // namespace plinthora::shell
