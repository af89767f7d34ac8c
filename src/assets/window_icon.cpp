// Draws the window icon once, with 4 x 4 supersampling for smooth edges.
#include "assets/window_icon.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace plinthora::assets {
namespace {

constexpr int kSize = kWindowIconSize;
// Each pixel is sampled on a 4 x 4 grid, 16 points, each at the centre of its sub-cell.
constexpr int kSamples = 4;

struct Color {
    double r, g, b;
};
constexpr Color kDark{5, 5, 5};
constexpr Color kWhite{245, 245, 245};
constexpr Color kCopper{176, 108, 84};

// Half-open on the right and bottom. For example, the P stem {33, 42, 41, 86} covers x from 33 up
// to but not including 41, exactly 8 px.
struct Box {
    double x0, y0, x1, y1;
    bool contains(double x, double y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// The two letters as strokes 8 px wide, 44 px high.
constexpr std::array<Box, 6> kLetters{{
    {33, 42, 41, 86},  // P: stem
    {33, 42, 58, 50},  // P: top bar
    {33, 62, 58, 70},  // P: middle bar
    {54, 46, 62, 66},  // P: bowl's right side
    {69, 42, 77, 86},  // L: stem
    {69, 78, 95, 86},  // L: foot
}};

// Clamping into [26, 102] gives the nearest point of the inner square. Away from the corners dx or
// dy is zero, so only corner samples can fall out. Example: (0, 0) clamps to (26, 26), distance
// about 36.8 > 26, so it is outside.
bool in_rounded_square(double x, double y) {
    constexpr double radius = 26;
    const double cx = std::clamp(x, radius, kSize - radius);
    const double cy = std::clamp(y, radius, kSize - radius);
    const double dx = x - cx;
    const double dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

// A ring centred at (64, 64) with radii 49 to 54, both edges included.
bool in_ring(double x, double y) {
    const double d = std::hypot(x - kSize / 2.0, y - kSize / 2.0);
    return d >= 49 && d <= 54;
}

bool in_letters(double x, double y) {
    for (const Box& box : kLetters) {
        if (box.contains(x, y)) {
            return true;
        }
    }
    return false;
}

std::array<std::uint8_t, kSize * kSize * 4> draw() {
    std::array<std::uint8_t, kSize * kSize * 4> pixels{};
    constexpr double n = kSamples * kSamples;
    for (int py = 0; py < kSize; ++py) {
        for (int px = 0; px < kSize; ++px) {
            double covered = 0;
            double r = 0, g = 0, b = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = px + (sx + 0.5) / kSamples;
                    const double y = py + (sy + 0.5) / kSamples;
                    // Samples outside the square add neither colour nor coverage, which is what
                    // makes the corners transparent.
                    if (!in_rounded_square(x, y)) {
                        continue;
                    }
                    // Letters take priority over the ring, and the ring over the dark fill.
                    const Color c = in_letters(x, y) ? kCopper : in_ring(x, y) ? kWhite : kDark;
                    covered += 1;
                    r += c.r;
                    g += c.g;
                    b += c.b;
                }
            }
            const auto at = static_cast<std::size_t>(py * kSize + px) * 4;
            // Colour is averaged over covered samples only, so edge pixels keep full colour and
            // fade through alpha. Example: 8 of 16 covered gives lround(127.5) = 128. Pixels with
            // no covered sample keep the array's zeros.
            if (covered > 0) {
                pixels[at] = static_cast<std::uint8_t>(std::lround(r / covered));
                pixels[at + 1] = static_cast<std::uint8_t>(std::lround(g / covered));
                pixels[at + 2] = static_cast<std::uint8_t>(std::lround(b / covered));
                pixels[at + 3] = static_cast<std::uint8_t>(std::lround(255 * covered / n));
            }
        }
    }
    return pixels;
}

}  // namespace

std::span<const std::uint8_t> window_icon_pixels() {
    // A function-local static is initialised once, on the first call, and thread-safely. The
    // returned span refers to storage that lives until the program exits.
    static const auto pixels = draw();
    return pixels;
}

}  // namespace plinthora::assets
