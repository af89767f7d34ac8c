#include "oauth/callback_query.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace plinthora::oauth {
namespace {

TEST(DecodeQueryValue, DecodesLeniently) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a+b", "a b"},
        {"%41", "A"},
        {"%4a%4A", "JJ"},
        {"a%2", "a%2"},
        {"%", "%"},
        {"%%41", "%A"},
        {"%zz", "%zz"},
        {"%4z", "%4z"},
        {"%2B", "+"},
        {"%C3%A9", "\xC3\xA9"},
        {"%FF", "\xEF\xBF\xBD"},
        {"a%C3", "a\xEF\xBF\xBD"},
        {"%E2%82x", "\xEF\xBF\xBDx"},            // one replacement for a cut-short sequence
        {"%C0%AF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong: one for each byte
        {"%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC3\xA9", "\xC3\xA9"},
        {"%00", std::string("\0", 1)},
        {"", ""},
    };
    for (const auto& [value, decoded] : cases) {
        EXPECT_EQ(decode_query_value(value), decoded) << value;
    }
}

TEST(ParseCallbackQuery, KeepsTheLastOfEachKnownKeyAndDoesNotDecodeKeys) {
    const CallbackQuery query =
        parse_callback_query("/callback?state=S&code=a%2Bb&state=T&x=1&c%6Fde=no&error");
    EXPECT_EQ(query.state, "T");
    EXPECT_EQ(query.code, "a+b");
    EXPECT_EQ(query.error, "");  // a key without "=" has an empty value

    const CallbackQuery split = parse_callback_query("/callback?code=a=b&&state=?s");
    EXPECT_EQ(split.code, "a=b");
    EXPECT_EQ(split.state, "?s");
    EXPECT_FALSE(split.error);

    const CallbackQuery none = parse_callback_query("/callback");
    EXPECT_FALSE(none.code || none.state || none.error);
    const CallbackQuery upper = parse_callback_query("/callback?Code=a&STATE=b");
    EXPECT_FALSE(upper.code || upper.state);
}

TEST(DecideCallback, FollowsTheRulesInOrder) {
    const std::string s = "0123456789abcdef0123456789abcdef";
    struct Case {
        std::string target;
        CallbackResult result;
    };
    const std::vector<Case> cases = {
        {"/callback?code=abc&state=" + s, {"abc"}},
        {"/callback?state=" + s + "&code=abc", {"abc"}},
        {"/callback?code=&state=" + s, {""}},
        {"/callback?code&state=" + s, {""}},
        {"/callback?error=access_denied&state=" + s + "&code=abc", {}},
        {"/callback?error=&state=" + s + "&code=abc", {}},
        {"/callback?code=abc", {}},
        {"/callback?state=" + s, {}},
        {"/callback?code=abc&state=" + s + "&state=ffff", {}},
        {"/callback?code=abc&state=ffff&state=" + s, {"abc"}},
        {"/callback?code=abc&state=" + s.substr(1), {}},
        {"/callback?code=abc&state=" + s + "0", {}},
        {"/callback?code=abc&state=0123456789ABCDEF0123456789ABCDEF", {}},
        {"/callback?code=abc&state=", {}},
        {"/callback?c%6Fde=abc&state=" + s, {}},
        {"/callback?code=a+b%21&state=" + s, {"a b!"}},
        {"/callback?code=abc&st%61te=" + s, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decide_callback(parse_callback_query(c.target), s), c.result) << c.target;
    }
    // A state that could not be made matches nothing, not even an empty one.
    EXPECT_EQ(decide_callback(parse_callback_query("/callback?code=abc&state="), ""),
              CallbackResult{});
}

TEST(IsCallbackTarget, MatchesThePrefix) {
    EXPECT_TRUE(is_callback_target("/callback"));
    EXPECT_TRUE(is_callback_target("/callback?code=1"));
    EXPECT_TRUE(is_callback_target("/callbackx?code=1"));
    EXPECT_TRUE(is_callback_target("/callback/deeper"));
    EXPECT_FALSE(is_callback_target("/favicon.ico"));
    EXPECT_FALSE(is_callback_target("/Callback"));
    EXPECT_FALSE(is_callback_target("//callback"));
    EXPECT_FALSE(is_callback_target("/"));
    EXPECT_FALSE(is_callback_target("http://localhost:41789/callback"));
}

}  // namespace
}  // namespace plinthora::oauth
