#include "lcu/text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace plinthora::lcu {
namespace {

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
