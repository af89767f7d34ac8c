// Trimming of Unicode white space at both ends of what the League client writes.
#pragma once

#include <string_view>

namespace plinthora::lcu {

// The text without Unicode white space (the White_Space property) at either end. Bytes that are
// not well-formed UTF-8 are never white space.
std::string_view trim_white_space(std::string_view text);

}  // namespace plinthora::lcu
