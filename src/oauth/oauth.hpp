// The Twitch sign-in pieces that talk to Twitch and the browser: the one-time state, the
// authorization URL and its percent-encoding. The loopback listeners are in listener.hpp, the
// callback's reading in callback_query.hpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plinthora::oauth {

inline constexpr std::uint16_t callback_port = 41789;
inline constexpr std::string_view redirect_uri = "http://localhost:41789/callback";
inline constexpr std::string_view scope = "user:write:chat user:bot";
inline constexpr std::string_view authorize_path = "/oauth2/authorize";

// A fresh state for one browser sign-in: 16 bytes from the system's cryptographic random source
// as 32 lowercase hexadecimal digits. A state that cannot be made is empty; the caller must not
// start a sign-in with it.
std::string new_oauth_state();

// Copies A-Z, a-z, 0-9, "-", ".", "_" and "~"; every other byte becomes "%" and two upper-case
// hexadecimal digits.
std::string percent_encode(std::string_view text);

// The authorization page's address: the build's Twitch identity origin and the Twitch client id
// read at this moment.
std::string twitch_authorize_url(std::string_view state);

// The same for the given identity origin and client id.
std::string twitch_authorize_url(std::string_view state, std::string_view identity_origin,
                                 std::string_view client_id);

}  // namespace plinthora::oauth
