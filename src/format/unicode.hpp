// UTF-8 decoding for the display helpers: texts are cut and counted in Unicode scalar values,
// never in bytes. Malformed bytes read as U+FFFD, so every input has a defined result.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::format {

inline constexpr char32_t replacement_character = U'\uFFFD';

// The scalar values of `text`; each malformed or truncated sequence gives one U+FFFD.
std::vector<char32_t> code_points(std::string_view text);

// Appends the UTF-8 form of `c` (a scalar value; anything else is written as U+FFFD).
void append_utf8(std::string& out, char32_t c);

// The last `count` characters of `text` (all of it when it is shorter), as valid UTF-8.
std::string last_chars(std::string_view text, std::size_t count);

// Full Unicode upper-casing of one character ("ß" gives "SS"), the same in every process locale.
std::string upper_case(char32_t c);

// Unicode white space.
bool is_space(char32_t c);

}  // namespace plinthora::format
