// The dashboard frame in the real window: a real click on each tab shows its page and moves the
// active mark, also on the tab already active.
#include "support/becomes.hpp"
#include "support/main_loop.hpp"
#include "support/temp_folder.hpp"
#include "support/ui.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <utility>

namespace plinthora::testing {
namespace {

TEST(NavWindow, EachTabShowsItsPage) {
    // A virtual clock with a fixed start gives every run the same time.
    reactive::VirtualClock clock{1'700'000'000'000};
    TempFolder folder;
    TestServices test{clock, folder.path()};
    AppInWindow ui(test.services);
    // Without a display the window cannot open, and the message tells that case apart from other
    // failures.
    ASSERT_TRUE(ui.opened()) << "no display";
    ASSERT_TRUE(ui.wait_revealed());
    // Sets the dashboard screen directly, and settle lets the window show it before the first
    // click.
    ui.app().screen().set(AppScreen{ScreenDashboard{}});
    ui.settle();

    // Each page's own top element, in tab order.
    const std::array<std::pair<NavPage, const char*>, 7> clicks{{
        {NavPage::History, ".history"},
        {NavPage::Leaderboard, ".lb"},
        {NavPage::Stats, ".stats"},
        {NavPage::Help, ".help"},
        {NavPage::Settings, ".settings"},
        {NavPage::LiveMatch, ".lm"},
        {NavPage::LiveMatch, ".lm"},  // the active tab again
    }};
    for (const auto& [chosen, root] : clicks) {
        const NavPage page = chosen;  // a lambda cannot capture a structured binding here
        // Tabs are picked by position: the test expects a page's tab to sit at its enum value plus
        // one. The second test's nth-child(6) for Settings follows the same rule.
        const int index = static_cast<int>(page) + 1;
        ASSERT_TRUE(click(ui.window(), ".nav__tab:nth-child(" + std::to_string(index) + ")"));
        // First the app's own nav state must read the clicked page; only then is the page in the
        // window checked.
        ASSERT_TRUE(becomes([&] { return ui.app().nav_page().peek(); }, page));
        // The script yields three values: how many tabs carry the active mark, whether that tab is
        // the clicked one, and how many roots of this page sit directly under the content.
        // [1,true,1] means exactly one mark, on the right tab, with one page shown. For the last
        // row it shows that a click on the tab already active keeps all three.
        EXPECT_TRUE(page_becomes(
            ui,
            std::string("[document.querySelectorAll('.nav__tab--active').length,"
                        " document.querySelector('.nav__tab--active') === "
                        "document.querySelector('.nav__tab:nth-child(") +
                std::to_string(index) + ")'), document.querySelectorAll('.nav__content > " + root +
                "').length]",
            "[1,true,1]"))
            << root;
    }
}

TEST(NavWindow, EveryChosenPageStartsAtItsTop) {
    reactive::VirtualClock clock{1'700'000'000'000};
    TempFolder folder;
    TestServices test{clock, folder.path()};
    AppInWindow ui(test.services);
    ASSERT_TRUE(ui.opened()) << "no display";
    ASSERT_TRUE(ui.wait_revealed());
    ui.app().screen().set(AppScreen{ScreenDashboard{}});
    // Help is set before settle, so the first frame already shows it and the wheel below scrolls
    // Help's content.
    ui.app().nav_page().set(NavPage::Help);
    ui.settle();
    const std::string scrolled = "document.querySelector('.nav__content').scrollTop > 0";
    // The wheel, as a streamer scrolls.
    const auto middle = centre_of(ui.window(), ".nav__content");
    ASSERT_TRUE(middle);
    // The pointer is moved to the content's centre so the wheel events land on it.
    ASSERT_TRUE(point_at(ui.window(), *middle));
    // Each xdotool click of button 5 is one wheel step down; a nonzero exit status fails the test.
    for (int i = 0; i < 10; ++i) ASSERT_EQ(std::system("xdotool click 5"), 0);
    ASSERT_TRUE(page_becomes(ui, scrolled, "true"));

    // The sixth tab is Settings, as the next line checks.
    ASSERT_TRUE(click(ui.window(), ".nav__tab:nth-child(6)"));
    ASSERT_TRUE(becomes([&] { return ui.app().nav_page().peek(); }, NavPage::Settings));
    EXPECT_TRUE(
        page_becomes(ui, "document.querySelectorAll('.nav__content > .settings').length", "1"));
    // Switching pages must leave the content scrolled back to the top.
    EXPECT_TRUE(page_becomes(ui, scrolled, "false"));
}

}  // namespace
}  // namespace plinthora::testing
