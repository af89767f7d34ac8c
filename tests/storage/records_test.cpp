/*
 * Checks that cached profiles and chat preferences are written as fixed, pretty JSON with
 * two-space indent in field order, and read back from that object form or from a positional array.
 * Missing required fields, extra entries and wrongly typed values are rejected.
 */
#include "storage/records.hpp"

#include <gtest/gtest.h>

namespace plinthora::storage {
namespace {

// The display name has a non-ASCII letter and quotes. The quotes are escaped, the letter is
// written as it is, and the 13-digit time needs more than 32 bits.
TEST(CachedProfileJson, PrettyBytesAndRoundTrip) {
    const CachedProfile profile{"42", "Zoë \"Z\"", "zoe", "Z", "https://a/b.png", 1700000000123};
    const std::string text = write_cached_profile_json(profile);
    EXPECT_EQ(text,
              "{\n"
              "  \"twitch_user_id\": \"42\",\n"
              "  \"display\": \"Zoë \\\"Z\\\"\",\n"
              "  \"login\": \"zoe\",\n"
              "  \"initial\": \"Z\",\n"
              "  \"avatar_url\": \"https://a/b.png\",\n"
              "  \"last_sign_in\": 1700000000123\n"
              "}");
    EXPECT_EQ(read_cached_profile_json(text).value(), profile);
}

// avatar_url and last_sign_in may be left out in both forms, defaulting to "" and 0; the first
// four fields are required. An array of seven entries, or 1.5 as the time, is rejected.
TEST(CachedProfileJson, ReadRule) {
    const auto minimal = read_cached_profile_json(
        R"({"twitch_user_id":"1","display":"D","login":"d","initial":"D"})");
    ASSERT_TRUE(minimal.ok());
    EXPECT_EQ(minimal.value(), (CachedProfile{"1", "D", "d", "D", "", 0}));
    const auto array = read_cached_profile_json(R"(["1","D","d","D"])");
    ASSERT_TRUE(array.ok());
    EXPECT_EQ(array.value(), (CachedProfile{"1", "D", "d", "D", "", 0}));
    EXPECT_FALSE(
        read_cached_profile_json(R"({"twitch_user_id":"1","display":"D","login":"d"})").ok());
    EXPECT_FALSE(read_cached_profile_json(R"(["1","D","d"])").ok());
    EXPECT_FALSE(read_cached_profile_json(R"(["1","D","d","D","",0,"x"])").ok());
    EXPECT_FALSE(read_cached_profile_json(R"(["1","D","d","D","",1.5])").ok());
}

// ChatPrefs{} is all true, with its four booleans in the order master, open, locked, result. An
// integer 1 where a boolean is expected is rejected.
TEST(ChatPrefsJson, PrettyBytesAndReadRule) {
    const std::string all_on = write_chat_prefs_json(ChatPrefs{});
    EXPECT_EQ(all_on,
              "{\n  \"master\": true,\n  \"open\": true,\n  \"locked\": true,\n  \"result\": "
              "true\n}");
    EXPECT_EQ(read_chat_prefs_json(all_on).value(), ChatPrefs{});
    const ChatPrefs mixed{false, true, false, true};
    EXPECT_EQ(read_chat_prefs_json(write_chat_prefs_json(mixed)).value(), mixed);
    EXPECT_EQ(read_chat_prefs_json("[false,false,true,false]").value(),
              (ChatPrefs{false, false, true, false}));
    EXPECT_FALSE(read_chat_prefs_json(R"({"master":true,"open":true,"locked":true})").ok());
    EXPECT_FALSE(read_chat_prefs_json("[true,true,true]").ok());
    EXPECT_FALSE(
        read_chat_prefs_json(R"({"master":1,"open":true,"locked":true,"result":true})").ok());
}

}  // namespace
}  // namespace plinthora::storage
