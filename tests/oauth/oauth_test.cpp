/*
 * Checks the OAuth helpers. percent_encode leaves A–Z, a–z, 0–9 and "-._~" as they are and writes
 * every other byte as %XX in upper-case hex. twitch_authorize_url joins an origin, a client id and
 * a state into an authorize request with a fixed redirect and scope. new_oauth_state returns 32
 * lowercase hex digits.
 */
#include "oauth/oauth.hpp"

#include "platform/build_settings/build_settings.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace plinthora::oauth {
namespace {

TEST(PercentEncode, KeepsUnreservedBytesAndEncodesEveryOtherInUpperCase) {
    EXPECT_EQ(percent_encode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(percent_encode("a b:c/d"), "a%20b%3Ac%2Fd");
    EXPECT_EQ(percent_encode("+&=?#%"), "%2B%26%3D%3F%23%25");
    // Each byte is encoded on its own, so the two UTF-8 bytes of é become two escapes, and a byte
    // like FF that is not valid UTF-8 is encoded the same way.
    EXPECT_EQ(percent_encode("\xC3\xA9\xFF"), "%C3%A9%FF");
    // The length is passed so that the leading NUL belongs to the input. It comes out as %00
    // instead of ending the string.
    EXPECT_EQ(percent_encode(std::string("\0\n", 2)), "%00%0A");
    EXPECT_EQ(percent_encode(""), "");
}

TEST(TwitchAuthorizeUrl, IsExactlyTheEndpointWithItsEncodedParameters) {
    EXPECT_EQ(
        twitch_authorize_url("0123456789abcdef0123456789abcdef", "https://id.twitch.tv", "abc123"),
        "https://id.twitch.tv/oauth2/authorize?client_id=abc123"
        "&redirect_uri=http%3A%2F%2Flocalhost%3A41789%2Fcallback&response_type=code"
        "&scope=user%3Awrite%3Achat%20user%3Abot&state=0123456789abcdef0123456789abcdef"
        "&force_verify=true");
    // The client id and state are encoded; the origin is taken as it stands.
    EXPECT_EQ(twitch_authorize_url("s t", "http://127.0.0.1:5/x", "id&x=1"),
              "http://127.0.0.1:5/x/oauth2/authorize?client_id=id%26x%3D1"
              "&redirect_uri=http%3A%2F%2Flocalhost%3A41789%2Fcallback&response_type=code"
              "&scope=user%3Awrite%3Achat%20user%3Abot&state=s%20t&force_verify=true");
}

TEST(TwitchAuthorizeUrl, ReadsTheClientIdAtThisMoment) {
    const std::string origin = platform::build_settings().twitch_id_origin;
    // The space in the value shows that the id taken from the environment is encoded too: "from
    // env" becomes from%20env.
    setenv("PL_TWITCH_CLIENT_ID", "from env", 1);
    EXPECT_TRUE(
        twitch_authorize_url("s").starts_with(origin + "/oauth2/authorize?client_id=from%20env&"));
    unsetenv("PL_TWITCH_CLIENT_ID");
    // Once the variable is unset, the one-argument call must match the explicit call with the
    // build-time id, so the environment is read again at each call.
    EXPECT_EQ(twitch_authorize_url("s"),
              twitch_authorize_url("s", origin, platform::build_settings().twitch_client_id));
}

TEST(NewOauthState, IsThirtyTwoLowercaseHexDigitsAndNeverRepeats) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string state = new_oauth_state();
        ASSERT_EQ(state.size(), 32u);
        EXPECT_EQ(state.find_first_not_of("0123456789abcdef"), std::string::npos) << state;
        // insert returns false in .second for a value already in the set, so any repeat in the
        // 1000 states fails here.
        EXPECT_TRUE(seen.insert(state).second);
    }
    // Made from random bytes, not from a clock: the leading digits vary too.
    std::set<char> first_digits;
    for (const std::string& state : seen) first_digits.insert(state.front());
    // Among 1000 random states nearly all 16 leading digits appear, while a time-based prefix
    // would give only one or two.
    EXPECT_GT(first_digits.size(), 8u);
}

}  // namespace
}  // namespace plinthora::oauth
