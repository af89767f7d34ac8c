// The built-in window icon: 128 x 128 RGBA, transparent corners, a dark square, a white ring and
// copper letters; and the shell takes only bytes that make the stated image.
#include "assets/window_icon.hpp"

#include "shell/window.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace plinthora::assets {
namespace {

TEST(WindowIcon, IsTheDescribedImage) {
    const auto pixels = window_icon_pixels();
    ASSERT_EQ(pixels.size(), 65536u);
    const auto icon = shell::icon_from_rgba(pixels, kWindowIconSize, kWindowIconSize);
    ASSERT_TRUE(icon);
    for (const auto& [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}}) {
        EXPECT_EQ(icon->pixel(x, y)->a, 0) << x << "," << y;  // rounded corners
    }
    EXPECT_EQ(icon->pixel(64, 4), (shell::Rgba{5, 5, 5, 255}));         // the dark square
    EXPECT_EQ(icon->pixel(64, 20), (shell::Rgba{5, 5, 5, 255}));        // inside, outside the ring
    EXPECT_EQ(icon->pixel(64, 12), (shell::Rgba{245, 245, 245, 255}));  // the ring
    const auto letter = *icon->pixel(36, 64);                           // the stem of the P
    EXPECT_GT(letter.r, letter.g);
    EXPECT_GT(letter.g, letter.b);
    EXPECT_GT(letter.r, 150);
    EXPECT_EQ(letter.a, 255);
}

TEST(WindowIcon, ShellRejectsBytesThatDoNotMakeTheImage) {
    const std::vector<std::uint8_t> bytes(64 * 4, 7);
    EXPECT_TRUE(shell::icon_from_rgba(bytes, 8, 8));
    EXPECT_FALSE(shell::icon_from_rgba(bytes, 8, 9));
    EXPECT_FALSE(shell::icon_from_rgba(bytes, 0, 0));
    EXPECT_FALSE(shell::icon_from_rgba(bytes, -8, -8));
    EXPECT_FALSE(shell::icon_from_rgba({}, 128, 128));
    EXPECT_FALSE(shell::icon_from_rgba(bytes, 1 << 20, 1 << 20));
}

}  // namespace
}  // namespace plinthora::assets
