#include "platform/env/env.hpp"

#include "platform/unicode/unicode.hpp"

#include <cstdlib>
#include <string_view>

namespace plinthora::platform::env {

bool is_valid_utf8(std::string_view text) {
    return unicode::is_valid_utf8(text);
}

std::optional<std::string> utf8_variable(const char* name) {
    // getenv is safe here: the program never changes its own environment while running.
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe)
    if (value == nullptr) return std::nullopt;
    std::string text(value);
    if (!is_valid_utf8(text)) return std::nullopt;
    return text;
}

}  // namespace plinthora::platform::env
