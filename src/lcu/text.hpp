// Text checks for what the League client writes: UTF-8 validity and trimming of Unicode white
// space at both ends.
#pragma once

#include <string_view>

namespace plinthora::lcu {

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF). NUL bytes are valid.
bool is_valid_utf8(std::string_view bytes);

// The text without Unicode white space (the White_Space property) at either end. Bytes that are
// not well-formed UTF-8 are never white space.
std::string_view trim_white_space(std::string_view text);

}  // namespace plinthora::lcu
