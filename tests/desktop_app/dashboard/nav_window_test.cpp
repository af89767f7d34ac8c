// The dashboard frame in the real window: a real click on each tab shows its page and moves the
// active mark, also on the tab already active.
#include "support/main_loop.hpp"
#include "support/temp_folder.hpp"
#include "support/ui.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace plinthora::testing {
namespace {

TEST(NavWindow, EachTabShowsItsPage) {
    reactive::VirtualClock clock{1'700'000'000'000};
    TempFolder folder;
    TestServices test{clock, folder.path()};
    AppInWindow ui(test.services);
    ASSERT_TRUE(ui.opened()) << "no display";
    ASSERT_TRUE(ui.wait_revealed());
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
    for (const auto& [page, root] : clicks) {
        const int index = static_cast<int>(page) + 1;
        ASSERT_TRUE(click(ui.window(), ".nav__tab:nth-child(" + std::to_string(index) + ")"));
        ASSERT_TRUE(
            wait_for([&] { return ui.app().nav_page().peek() == page; }, std::chrono::seconds(3)));
        ui.settle();
        EXPECT_EQ(
            eval(ui.window(), std::string("[document.querySelectorAll('.nav__tab--active').length,"
                                          " document.querySelector('.nav__tab--active') === "
                                          "document.querySelector('.nav__tab:nth-child(") +
                                  std::to_string(index) +
                                  ")'), document.querySelectorAll('.nav__content > " + root +
                                  "').length]"),
            "[1,true,1]")
            << root;
    }
}

}  // namespace
}  // namespace plinthora::testing
