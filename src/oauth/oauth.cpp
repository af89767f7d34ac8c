/*
 * Builds the browser's sign-in request: a random one-time state, and an authorization address
 * whose variable query values all pass through percent_encode. The one-argument address form reads
 * the origin and client id at call time and hands them to the explicit form.
 */
#include "oauth/oauth.hpp"

#include "chat/chat.hpp"
#include "platform/build_settings/build_settings.hpp"
#include "platform/crypto/crypto.hpp"

namespace plinthora::oauth {
namespace {

constexpr std::string_view upper_hex = "0123456789ABCDEF";

bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string new_oauth_state() {
    const std::optional<platform::crypto::Bytes> bytes = platform::crypto::random_bytes(16);
    // A short read counts as a failure, so no shorter state is ever made.
    if (!bytes || bytes->size() != 16) return {};
    return platform::crypto::hex_lower(*bytes);
}

std::string percent_encode(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Unsigned so that bytes above 0x7F index the table by value: 0xC3 gives b >> 4 = 12 and b
        // & 0x0F = 3, so "%C3".
        const auto b = static_cast<unsigned char>(c);
        if (is_unreserved(b)) {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            encoded.push_back(upper_hex[b >> 4]);
            encoded.push_back(upper_hex[b & 0x0F]);
        }
    }
    return encoded;
}

std::string twitch_authorize_url(std::string_view state, std::string_view identity_origin,
                                 std::string_view client_id) {
    std::string url;
    url.append(identity_origin).append(authorize_path);
    url.append("?client_id=").append(percent_encode(client_id));
    // The redirect address is encoded whole (":" becomes %3A, "/" %2F), so its characters cannot
    // split the query.
    url.append("&redirect_uri=").append(percent_encode(redirect_uri));
    url.append("&response_type=code");
    // The space between the two scopes becomes %20, keeping both in one parameter.
    url.append("&scope=").append(percent_encode(scope));
    url.append("&state=").append(percent_encode(state));
    url.append("&force_verify=true");
    return url;
}

std::string twitch_authorize_url(std::string_view state) {
    return twitch_authorize_url(state, platform::build_settings().twitch_id_origin,
                                chat::twitch_client_id());
}

}  // namespace plinthora::oauth
