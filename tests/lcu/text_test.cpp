#include "lcu/text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace plinthora::lcu {
namespace {

TEST(IsValidUtf8, RejectsEveryIllFormedSequence) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"plain", true},
        {std::string("a\0b", 3), true},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},
        {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
        {"\xC0\xAF", false},          // overlong
        {"\xE0\x80\xAF", false},      // overlong
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xC3", false},              // cut short
        {"\xE2\x82", false},
        {"\x80", false},
        {"\xFF", false},
    };
    for (const auto& [bytes, valid] : cases) EXPECT_EQ(is_valid_utf8(bytes), valid) << bytes;
}

TEST(TrimWhiteSpace, RemovesUnicodeWhiteSpaceAtBothEndsOnly) {
    EXPECT_EQ(trim_white_space(" \t\r\n\v\f a b \xC2\x85\xE3\x80\x80"), "a b");
    EXPECT_EQ(trim_white_space("\xE2\x80\xA8x\xE2\x80\xA9"), "x");
    EXPECT_EQ(trim_white_space("   "), "");
    EXPECT_EQ(trim_white_space(""), "");
    EXPECT_EQ(trim_white_space("\xFF x \xFF"), "\xFF x \xFF");
    EXPECT_EQ(trim_white_space("\xE2\x80\x8B"
                               "x"),
              "\xE2\x80\x8B"
              "x");  // zero width: not blank
}

}  // namespace
}  // namespace plinthora::lcu
