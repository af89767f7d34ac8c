// UTF-8 and Unicode white space, the same in every process locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plinthora::platform::unicode {

inline constexpr char32_t replacement_character = U'\uFFFD';

struct Decoded {
    // The scalar value, or U+FFFD when the bytes are ill-formed.
    char32_t code_point = replacement_character;
    // The sequence's length; when ill-formed, the length of its maximal well-formed start (at
    // least 1), the part that one U+FFFD replaces.
    std::size_t length = 1;
    bool valid = false;
};

// Strictly decodes the sequence starting at `bytes[pos]` (`pos < bytes.size()`): overlong forms,
// surrogates, values past U+10FFFF and truncated sequences are ill-formed.
Decoded decode_at(std::string_view bytes, std::size_t pos);

// Whether the bytes are well-formed UTF-8.
bool is_valid_utf8(std::string_view bytes);

// The White_Space property.
bool is_white_space(char32_t c);

// The text without white space at either end. Bytes that are not well-formed UTF-8 are never
// white space.
std::string_view trim_white_space(std::string_view text);

// Appends the UTF-8 form of `c` (a scalar value; anything else is written as U+FFFD).
void append_utf8(std::string& out, char32_t c);

}  // namespace plinthora::platform::unicode
