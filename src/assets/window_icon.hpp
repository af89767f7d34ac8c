// The window icon built into the program: the short form "PL" in copper inside a white circle,
// on a rounded dark square with transparent corners.
#pragma once

#include <cstdint>
#include <span>

namespace plinthora::assets {

inline constexpr int kWindowIconSize = 128;

// 128 x 128 pixels, rows from top to bottom, bytes R, G, B, A (65,536 bytes).
std::span<const std::uint8_t> window_icon_pixels();

}  // namespace plinthora::assets
