/*
 * Checks the UTF-8 helpers against fixed tables and full sweeps: decode_at on single sequences,
 * is_valid_utf8 on whole texts, append_utf8 by round trip through decode_at, is_white_space
 * against GLib's classification, and trim_white_space on mixed valid and broken input. The
 * decoding table ties each result to the validator, so the length decode_at reports must cover
 * exactly the bytes the validator accepts or rejects. Invalid input always decodes to
 * replacement_character, and how many bytes it consumes is fixed row by row.
 */
#include "platform/unicode/unicode.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace plinthora::platform::unicode {
namespace {

// One expectation for decode_at at offset 0: the decoded value, how many bytes it consumed, and
// whether the sequence was well formed.
struct DecodeCase {
    std::string_view bytes;
    char32_t code_point;
    std::size_t length;
    bool valid;
};

TEST(DecodeAt, WellFormedAndIllFormedSequences) {
    using namespace std::string_view_literals;
    // Lengths on invalid rows say how far a caller advances: 1 for a byte that cannot start a
    // sequence or cannot follow the one before, otherwise the count of bytes forming a valid
    // prefix that then breaks or ends.
    const std::vector<DecodeCase> cases = {
        {"a", U'a', 1, true},
        {"\0"sv, U'\0', 1, true},
        {"\x7F", 0x7F, 1, true},
        {"\xC2\x80", 0x80, 2, true},
        {"\xDF\xBF", 0x7FF, 2, true},
        {"\xE0\xA0\x80", 0x800, 3, true},
        {"\xED\x9F\xBF", 0xD7FF, 3, true},
        {"\xEE\x80\x80", 0xE000, 3, true},
        {"\xEF\xBF\xBF", 0xFFFF, 3, true},
        {"\xF0\x90\x80\x80", 0x10000, 4, true},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
        {"\xE2\x82\xAC trailing", 0x20AC, 3, true},
        // A lone continuation byte and bytes that never start a sequence.
        {"\x80", replacement_character, 1, false},
        {"\xBF", replacement_character, 1, false},
        {"\xFF", replacement_character, 1, false},
        {"\xF5\x80\x80\x80", replacement_character, 1, false},
        // Overlong forms.
        {"\xC0\xAF", replacement_character, 1, false},
        {"\xC1\xBF", replacement_character, 1, false},
        {"\xE0\x80\xAF", replacement_character, 1, false},
        {"\xE0\x9F\xBF", replacement_character, 1, false},
        {"\xF0\x80\x80\xAF", replacement_character, 1, false},
        {"\xF0\x8F\xBF\xBF", replacement_character, 1, false},
        // Surrogates and values past U+10FFFF.
        {"\xED\xA0\x80", replacement_character, 1, false},
        {"\xED\xBF\xBF", replacement_character, 1, false},
        {"\xF4\x90\x80\x80", replacement_character, 1, false},
        // Truncated or broken sequences: the well-formed start is skipped as one.
        {"\xC2", replacement_character, 1, false},
        {"\xE2\x82", replacement_character, 2, false},
        {"\xF0\x9F\x98", replacement_character, 3, false},
        {"\xE2\x82x", replacement_character, 2, false},
        {"\xF0\x9F\x98\xC2\x80", replacement_character, 3, false},
        {"\xC2\xC2\x80", replacement_character, 1, false},
    };
    for (const auto& c : cases) {
        const Decoded d = decode_at(c.bytes, 0);
        // PrintToString labels a failure with the escaped input bytes, since most rows are not
        // printable.
        EXPECT_EQ(d.code_point, c.code_point) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(d.length, c.length) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(d.valid, c.valid) << testing::PrintToString(std::string(c.bytes));
        // Ties the validator to the decoder: for "\xE2\x82x" decode_at consumes 2 bytes, so the
        // validator sees only those two, a truncated sequence, and must also say false.
        EXPECT_EQ(is_valid_utf8(c.bytes.substr(0, c.length)), c.valid);
    }
    // Decoding starts at the given position and never reads past the end.
    EXPECT_EQ(decode_at("ab\xC3\xA9", 2).code_point, U'é');
    // The view ends after the lead byte, so the continuation byte that follows in memory must not
    // be read.
    EXPECT_FALSE(decode_at(std::string_view("\xC3\xA9", 1), 0).valid);
}

TEST(IsValidUtf8, WholeTexts) {
    EXPECT_TRUE(is_valid_utf8(""));
    EXPECT_TRUE(is_valid_utf8("plain ascii"));
    EXPECT_TRUE(
        is_valid_utf8("Gr\xC3\xBC\xC3\x9F"
                      "e \xE6\x97\xA5 \xF0\x9F\x98\x80"));
    EXPECT_FALSE(is_valid_utf8("ok \xC3"));
    EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80\xED\xB0\x80"));  // an encoded surrogate pair
    EXPECT_FALSE(is_valid_utf8("a\x80z"));
}

TEST(AppendUtf8, RoundTripsEveryScalarValue) {
    // char32_t is at least 32 bits wide, so stepping past 0x10FFFF ends the loop rather than
    // wrapping.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are no scalar values and cannot round trip; they are checked separately
        // below.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::string out;
        append_utf8(out, c);
        const Decoded d = decode_at(out, 0);
        ASSERT_TRUE(d.valid && d.code_point == c && d.length == out.size())
            << static_cast<unsigned>(c);
    }
    // Each of these non-scalar inputs must append the same fixed three bytes.
    for (const char32_t c : {char32_t{0xD800}, char32_t{0xDFFF}, char32_t{0x110000}}) {
        std::string out;
        append_utf8(out, c);
        EXPECT_EQ(out, "\xEF\xBF\xBD");
    }
}

TEST(IsWhiteSpace, TheWhiteSpacePropertyOverAllCodePoints) {
    // GLib's isspace with the two characters it leaves out (line tabulation and next line) is
    // the White_Space property too.
    std::size_t count = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are never passed to GLib; apart from the two additions below they count as
        // not white space.
        const bool scalar = c < 0xD800 || c > 0xDFFF;
        const bool expected =
            c == 0x0B || c == 0x85 || (scalar && g_unichar_isspace(static_cast<gunichar>(c)));
        ASSERT_EQ(is_white_space(c), expected) << static_cast<unsigned>(c);
        count += expected;
    }
    // The total the expected predicate accepts over the whole range, so a drift on either side of
    // the comparison changes it.
    EXPECT_EQ(count, 25u);
    // Values past the range are rejected, up to the largest 32-bit value.
    EXPECT_FALSE(is_white_space(0x110000));
    EXPECT_FALSE(is_white_space(0xFFFFFFFF));
}

TEST(TrimWhiteSpace, RemovesUnicodeWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(trim_white_space(" \t\r\n\v\f a b \xC2\x85\xE3\x80\x80"), "a b");
    EXPECT_EQ(trim_white_space("\xE2\x80\xA8x\xE2\x80\xA9"), "x");
    EXPECT_EQ(trim_white_space("   "), "");
    EXPECT_EQ(trim_white_space(""), "");
    // Trimming stops at the first byte from each end that does not decode as white space, so the
    // invalid outer bytes shield the inner spaces.
    EXPECT_EQ(trim_white_space("\xFF x \xFF"), "\xFF x \xFF");
    EXPECT_EQ(trim_white_space("\xE2\x80\x8B"
                               "x"),
              "\xE2\x80\x8B"
              "x");  // zero width: not blank
}

TEST(TrimWhiteSpace, BrokenSequencesAreNeverWhiteSpace) {
    // A truncated U+3000 and a U+2028 missing its lead byte stay.
    EXPECT_EQ(trim_white_space(" x \xE3\x80"), "x \xE3\x80");
    // Trimming from the front stops at the lone continuation byte, so the first two bytes stay
    // while the trailing space goes.
    EXPECT_EQ(trim_white_space("\x80\xA8 x "), "\x80\xA8 x");
    // An overlong space and an encoded surrogate are not white space either.
    EXPECT_EQ(trim_white_space("\xC0\xA0x\xED\xA0\x80 "), "\xC0\xA0x\xED\xA0\x80");
    EXPECT_EQ(trim_white_space(" \xC2\xA0\xE2\x80\x80x\xE2\x80\x8A\xE2\x80\xAF\xE2\x81\x9F "), "x");
}

}  // namespace
}  // namespace plinthora::platform::unicode
