// The process environment.
#pragma once

#include <optional>
#include <string>

namespace plinthora::platform::env {

// The variable's value when it is set and holds valid UTF-8 (an empty value included); none
// otherwise. Read afresh at every call.
std::optional<std::string> utf8_variable(const char* name);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool is_valid_utf8(std::string_view text);

}  // namespace plinthora::platform::env
