// With the desktop asking for reduced motion (animations off), the start-up style shows the page
// at once instead of fading it in.
#include "assets/doc_head.hpp"
#include "fouc/fouc.hpp"
#include "shell/document.hpp"
#include "shell/window.hpp"
#include "support/main_loop.hpp"
#include "support/window.hpp"

#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <optional>
#include <string>

namespace plinthora::fouc {
namespace {

using namespace std::chrono_literals;

using testing::wait_for;

TEST(ReducedMotion, PageIsShownWithoutTheFade) {
    // GTK is started here so its settings exist before the window opens.
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display";
    // With animations off, the page's reduced-motion media query matches, as checked below.
    g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
    const auto window =
        shell::Window::open(testing::window_settings("Reduced motion", std::string(FOUC_STYLE)));
    ASSERT_NE(window, nullptr);
    const shell::DocumentParts parts = shell::split_document(
        html::Node::fragment({assets::DocHead({}), html::Element("div").cls("app")}));
    window->commit(parts.head, parts.body);
    // The guard is run directly so the test can wait on the class it sets.
    window->evaluate_script(std::string(FOUC_GUARD_SCRIPT));

    const auto eval = [&](const std::string& expression) {
        return testing::evaluate(*window, expression);
    };
    ASSERT_TRUE(wait_for([&] { return eval("document.body.className") == "\"ready\""; }, 5s));
    // The query matches, the transition is removed, and the body is fully opaque once ready.
    EXPECT_EQ(eval("[matchMedia('(prefers-reduced-motion: reduce)').matches,"
                   " getComputedStyle(document.body).transitionProperty,"
                   " getComputedStyle(document.body).opacity]"),
              "[true,\"none\",\"1\"]");
}

}  // namespace
}  // namespace plinthora::fouc
