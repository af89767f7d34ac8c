// Helpers for tests of the real window: launch settings for a window like the program's (600 x
// 700, no frame, the dark background, the built assets) with a test's own title and head, and
// an expression evaluated in the page with its result awaited on the main loop.
#pragma once

#include "shell/window.hpp"

#include <chrono>
#include <optional>
#include <string>

namespace plinthora::testing {

shell::LaunchSettings window_settings(std::string title, std::string head);

// The result as JSON text, or none when the page failed it; a failed expectation when no
// result comes within the timeout.
std::optional<std::string> evaluate(shell::Window& window, const std::string& expression,
                                    std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace plinthora::testing
