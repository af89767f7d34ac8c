/*
 * Checks the UTF-8 validator and utf8_variable, which reads an environment variable. utf8_variable
 * gives nullopt both when the variable is unset and when its bytes are not valid UTF-8, and gives
 * an empty string for an empty value.
 */
#include "platform/env/env.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace plinthora::platform::env {
namespace {

TEST(Utf8, AcceptsWellFormedAndRejectsBrokenSequences) {
    for (const std::string_view good :
         {"", "abc", "caf\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"}) {
        EXPECT_TRUE(is_valid_utf8(good)) << good;
    }
    // The rejected inputs include a lone lead byte, a lead byte followed by a non-continuation
    // byte, the sequences the JSON tests call overlong, encoded surrogate and beyond U+10FFFF,
    // bytes that never start a character, and a valid prefix cut short.
    for (const std::string_view bad :
         {"\xc3", "\xc3\x28", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
          "\xff", "\x80", "ab\xe2\x82"}) {
        EXPECT_FALSE(is_valid_utf8(bad));
    }
}

TEST(Environment, SetEmptyUnsetAndInvalid) {
    const char* name = "PLINTHORA_TEST_VARIABLE";
    ::unsetenv(name);
    EXPECT_EQ(utf8_variable(name), std::nullopt);
    ::setenv(name, "", 1);
    // An empty value counts as present, not absent, so it must stay distinct from the unset case
    // above.
    EXPECT_EQ(utf8_variable(name), std::optional<std::string>(""));
    ::setenv(name, "http://127.0.0.1:1/", 1);
    EXPECT_EQ(utf8_variable(name), std::optional<std::string>("http://127.0.0.1:1/"));
    ::setenv(name, "\xff\xfe", 1);
    // Invalid bytes give the same nullopt as unset, so a caller never receives text that is not
    // UTF-8.
    EXPECT_EQ(utf8_variable(name), std::nullopt);
    ::unsetenv(name);
}

}  // namespace
}  // namespace plinthora::platform::env
