// The page's image policy with one loopback origin named in the settings (the sandbox build's
// portrait stand-in): the real window shows a generated portrait from that origin over plain
// http and still blocks images from any other http origin, even another port on loopback.
#include "fakes/fake_web_sites.hpp"
#include "shell/window.hpp"
#include "support/main_loop.hpp"
#include "support/window.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace plinthora::shell {
namespace {

using testing::wait_for;

TEST(ImageOriginWindow, ShowsImagesFromTheNamedLoopbackOriginOnly) {
    fakes::FakeWebSites sites;
    fakes::FakeWebSites other;
    LaunchSettings settings = testing::window_settings("Image origin test", "");
    settings.image_origin = sites.origin();
    const std::unique_ptr<Window> window = Window::open(settings);
    ASSERT_NE(window, nullptr) << "no display";
    ASSERT_TRUE(wait_for([&] { return window->page_loaded(); }, std::chrono::seconds(20)));
    auto eval = [&](const std::string& expression) {
        return testing::evaluate(*window, expression);
    };
    eval(
        "window.__blocked = [], document.addEventListener('securitypolicyviolation',"
        " function (e) { window.__blocked.push(e.blockedURI); })");
    window->commit("", "<img id=\"named\" src=\"" + sites.origin() +
                           "/latest/champion/Lee%20Sin/square\">"
                           "<img id=\"other\" src=\"" +
                           other.origin() + "/latest/champion/Ahri/square\">");

    ASSERT_TRUE(wait_for(
        [&] {
            return eval(
                       "document.getElementById('named').complete &&"
                       " document.getElementById('named').naturalWidth") == "120";
        },
        std::chrono::seconds(10)))
        << eval("window.__blocked").value_or("");
    ASSERT_TRUE(
        wait_for([&] { return eval("window.__blocked.length") == "1"; }, std::chrono::seconds(5)));
    EXPECT_EQ(eval("window.__blocked[0].indexOf('" + other.origin() + "')"), "0");
    EXPECT_EQ(eval("document.getElementById('other').naturalWidth"), "0");
    EXPECT_EQ(other.requests().size(), 0u);
    ASSERT_EQ(sites.requests().size(), 1u);
    EXPECT_EQ(sites.requests()[0].target, "/latest/champion/Lee%20Sin/square");
}

}  // namespace
}  // namespace plinthora::shell
