/*
 * Pins how version texts compare with the program's own version, which these cases show reads as
 * 0.1.0, and how each dot-separated part becomes a number or 0.
 */
#include "updater/updater.hpp"

#include <gtest/gtest.h>

namespace plinthora::updater {
namespace {

TEST(Versions, NewerThanTheProgram) {
    for (const char* newer : {"0.1.1", "0.2", "1.0", "0.1.0.1", "v0.1.1", "1.0.0-beta", "+0.+2",
                              " 0 . 2 ", "0.1.0.0.1"}) {
        EXPECT_TRUE(is_newer_version(newer)) << newer;
    }
    for (const char* not_newer : {"0.1.0", "0.1", "v0.1.0", "vv0.1.0", "0.1.0-beta", "0.0.9", "",
                                  "V1.0", " v1.0", "0.-1", "0.1.0.0", "abc", "..."}) {
        EXPECT_FALSE(is_newer_version(not_newer)) << not_newer;
    }
}

TEST(Versions, PartsReadAsNumbersOrZero) {
    EXPECT_EQ(parse_version(""), (std::vector<std::uint64_t>{0}));
    EXPECT_EQ(parse_version("vv1.2.3"), (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(parse_version("1..2."), (std::vector<std::uint64_t>{1, 0, 2, 0}));
    // Only lowercase v prefixes are dropped, so V1 is an unreadable part and reads as 0.
    EXPECT_EQ(parse_version("V1.0"), (std::vector<std::uint64_t>{0, 0}));

    EXPECT_EQ(parse_version_part("18446744073709551615"), UINT64_MAX);
    // One past UINT64_MAX gives 0, with no wrapping and no clamping.
    EXPECT_EQ(parse_version_part("18446744073709551616"), 0u);
    EXPECT_EQ(parse_version_part("12345678901234567890"), 12345678901234567890u);
    EXPECT_EQ(parse_version_part("99999999999999999999"), 0u);  // 20 digits past the range
    EXPECT_EQ(parse_version_part(" \t7\n"), 7u);
    EXPECT_EQ(parse_version_part("\xc2\xa0"
                                 "7\xe3\x80\x80"),
              7u);  // Unicode spaces trim too
    EXPECT_EQ(parse_version_part("+3"), 3u);
    for (const char* zero : {"", "+", "++3", "-3", "3a", "0-beta", "1 2", "٣", "0x1"}) {
        EXPECT_EQ(parse_version_part(zero), 0u) << zero;
    }
}

}  // namespace
}  // namespace plinthora::updater
