// The program's own window settings: the fixed frameless 600 x 700 window on its dark
// background, with the built-in icon and the head text that hides the page until it is styled.
#include "wrapper/launch_settings.hpp"

#include "assets/window_icon.hpp"
#include "fouc/fouc.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace plinthora::wrapper {
namespace {

TEST(LaunchSettings, AreTheProgramsFixedWindow) {
    const shell::LaunchSettings settings = launch_settings();
    EXPECT_EQ(settings.window.title, "Plinthora");
    EXPECT_EQ(settings.window.width, 600);
    EXPECT_EQ(settings.window.height, 700);
    EXPECT_FALSE(settings.window.resizable);
    EXPECT_FALSE(settings.window.decorations);
    EXPECT_EQ(settings.background, (shell::Rgba{5, 5, 5, 255}));
    EXPECT_EQ(settings.head, fouc::FOUC_STYLE);
    EXPECT_TRUE(settings.asset_dir.empty());     // the folder beside the program
    EXPECT_TRUE(settings.image_origin.empty());  // images over https only; the sandbox names one
    ASSERT_TRUE(settings.window.icon);
    EXPECT_EQ(settings.window.icon->width, 128);
    EXPECT_EQ(settings.window.icon->height, 128);
    const auto pixels = assets::window_icon_pixels();
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), settings.window.icon->rgba.begin(),
                           settings.window.icon->rgba.end()));
}

}  // namespace
}  // namespace plinthora::wrapper
