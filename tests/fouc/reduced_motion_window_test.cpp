// With the desktop asking for reduced motion (animations off), the start-up style shows the page
// at once instead of fading it in.
#include "assets/doc_head.hpp"
#include "fouc/fouc.hpp"
#include "shell/document.hpp"
#include "shell/window.hpp"

#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace plinthora::fouc {
namespace {

using namespace std::chrono_literals;

bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(1000);
    }
    return true;
}

TEST(ReducedMotion, PageIsShownWithoutTheFade) {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display";
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    shell::LaunchSettings settings;
    settings.window = shell::WindowSettings{"Reduced motion", std::nullopt, 600, 700, false, false};
    settings.background = shell::Rgba{5, 5, 5, 255};
    settings.head = std::string(FOUC_STYLE);
    settings.asset_dir = std::filesystem::current_path() / "assets";
    const auto window = shell::Window::open(settings);
    ASSERT_NE(window, nullptr);
    const shell::DocumentParts parts = shell::split_document(
        html::Node::fragment({assets::DocHead({}), html::Element("div").cls("app")}));
    window->commit(parts.head, parts.body);
    window->evaluate_script(std::string(FOUC_GUARD_SCRIPT));

    const auto eval = [&](const std::string& expression) {
        bool finished = false;
        std::optional<std::string> out;
        window->evaluate_for_result(expression, [&](std::optional<std::string> v) {
            out = std::move(v);
            finished = true;
        });
        EXPECT_TRUE(wait_for([&] { return finished; }, 10s));
        return out;
    };
    ASSERT_TRUE(wait_for([&] { return eval("document.body.className") == "\"ready\""; }, 5s));
    EXPECT_EQ(eval("[matchMedia('(prefers-reduced-motion: reduce)').matches,"
                   " getComputedStyle(document.body).transitionProperty,"
                   " getComputedStyle(document.body).opacity]"),
              "[true,\"none\",\"1\"]");
}

}  // namespace
}  // namespace plinthora::fouc
