#include "support/window.hpp"

#include "support/main_loop.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

namespace plinthora::testing {

shell::LaunchSettings window_settings(std::string title, std::string head) {
    shell::LaunchSettings settings;
    settings.window = shell::WindowSettings{std::move(title), std::nullopt, 600, 700, false, false};
    settings.background = shell::Rgba{5, 5, 5, 255};
    settings.head = std::move(head);
    settings.asset_dir = std::filesystem::current_path() / "assets";
    return settings;
}

std::optional<std::string> evaluate(shell::Window& window, const std::string& expression,
                                    std::chrono::milliseconds timeout) {
    bool finished = false;
    std::optional<std::string> out;
    window.evaluate_for_result(expression, [&](std::optional<std::string> v) {
        out = std::move(v);
        finished = true;
    });
    EXPECT_TRUE(wait_for([&] { return finished; }, timeout));
    return out;
}

}  // namespace plinthora::testing
