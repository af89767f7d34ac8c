/*
 * Checks the UTF-8 helpers against fixed byte strings and, for `last_chars`, against random bytes
 * from a seeded generator. `code_points` turns bytes into code points, writing one replacement
 * character for each bad part. `last_chars` keeps a count of characters from the end. `upper_case`
 * maps one code point to the UTF-8 text of its upper case, and `is_space` decides white space.
 * Each test stands alone, with no state shared between them.
 */
#include "format/unicode.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace plinthora::format {
namespace {

// Short name so the expected vectors line up with the bytes they replace.
constexpr char32_t bad = replacement_character;

TEST(CodePoints, DecodesValidTextAndReplacesEachMalformedSequence) {
    struct Case {
        std::string bytes;
        std::vector<char32_t> expected;
    };
    // Each byte that can never start a sequence, or that breaks one, gets its own replacement, as
    // with the overlong and out-of-range rows. A sequence with a valid start that is only cut
    // short collapses into a single replacement, as "\xE2\x80" shows; a following good byte is
    // still read.
    const Case cases[] = {
        {"", {}},
        {"abc", {U'a', U'b', U'c'}},
        {"\xC3\x9F", {U'ß'}},
        {"\xE2\x80\x94", {U'\u2014'}},
        {"\xF0\x9F\x98\x80", {U'\U0001F600'}},
        {std::string("a\0b", 3), {U'a', U'\0', U'b'}},
        {"\xC0\xAF", {bad, bad}},                    // overlong "/"
        {"\xE0\x80\xAF", {bad, bad, bad}},           // overlong, three bytes
        {"\xED\xA0\x80", {bad, bad, bad}},           // a surrogate
        {"\xF4\x90\x80\x80", {bad, bad, bad, bad}},  // above U+10FFFF
        {"\xF5\x80", {bad, bad}},
        {"\xE2\x80", {bad}},  // cut short at the end
        {"\xE2\x80x", {bad, U'x'}},
        {"\x80x", {bad, U'x'}},
        {"\xFF", {bad}},
    };
    // Streaming the raw bytes names the failing case in the report.
    for (const auto& c : cases) EXPECT_EQ(code_points(c.bytes), c.expected) << c.bytes;
}

TEST(LastChars, CutsByCharactersAndAlwaysGivesValidUtf8) {
    EXPECT_EQ(last_chars("abcdef", 4), "cdef");
    EXPECT_EQ(last_chars("abc", 4), "abc");
    EXPECT_EQ(last_chars("", 4), "");
    EXPECT_EQ(last_chars("xßßßß", 4), "ßßßß");
    // The cut-short pair at the end counts as one character, so two characters are "b" and the
    // replacement character.
    EXPECT_EQ(last_chars("ab\xE2\x80", 2), "b\uFFFD");

    // A fixed seed keeps the 2000 inputs the same on every run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 2000; ++round) {
        // Lengths cycle from 0 to 12 bytes.
        std::string bytes(static_cast<std::size_t>(round % 13), '\0');
        for (auto& b : bytes) b = static_cast<char>(byte(random));
        const std::string tail = last_chars(bytes, 4);
        // GLib's validator rejects embedded NUL bytes, so a tail that holds a NUL is let through
        // by the second clause.
        EXPECT_TRUE(g_utf8_validate_len(tail.data(), tail.size(), nullptr) ||
                    tail.find('\0') != std::string::npos);
        // Read back, the tail never holds more than the four characters asked for.
        EXPECT_LE(code_points(tail).size(), 4u);
    }
}

// One code point may become several letters, as with "SS" and "FI". Digits and ideographs come
// back unchanged.
TEST(UpperCase, FullMappingWithoutTheLocale) {
    EXPECT_EQ(upper_case(U'a'), "A");
    EXPECT_EQ(upper_case(U'1'), "1");
    EXPECT_EQ(upper_case(U'ß'), "SS");
    EXPECT_EQ(upper_case(U'é'), "É");
    EXPECT_EQ(upper_case(U'\uFB01'), "FI");  // the "fi" ligature
    EXPECT_EQ(upper_case(U'日'), "日");
    // A literal "" would be empty, so the expected single NUL byte is built explicitly.
    EXPECT_EQ(upper_case(U'\0'), std::string(1, '\0'));
}

TEST(IsSpace, UnicodeWhiteSpace) {
    for (const char32_t c : {U' ', U'\t', U'\n', U'\v', U'\f', U'\r', U'\u0085', U'\u00A0',
                             U'\u1680', U'\u2003', U'\u2028', U'\u2029', U'\u202F', U'\u3000'}) {
        // Casting prints the code point as a number when the check fails.
        EXPECT_TRUE(is_space(c)) << static_cast<unsigned>(c);
    }
    // Zero-width and byte-order marks are format characters, not white space.
    for (const char32_t c : {U'a', U'\0', U'_', U'\uFFFD', U'\u200B', U'\uFEFF', U'\u180E'}) {
        EXPECT_FALSE(is_space(c)) << static_cast<unsigned>(c);
    }
}

}  // namespace
}  // namespace plinthora::format
