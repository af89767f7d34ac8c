#include "oauth/oauth.hpp"

#include <openssl/rand.h>

#include <array>

namespace plinthora::oauth {
namespace {

constexpr std::string_view lower_hex = "0123456789abcdef";
constexpr std::string_view upper_hex = "0123456789ABCDEF";

bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string new_oauth_state() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
    std::string state;
    state.reserve(bytes.size() * 2);
    for (const unsigned char b : bytes) {
        state.push_back(lower_hex[b >> 4]);
        state.push_back(lower_hex[b & 0x0F]);
    }
    return state;
}

std::string percent_encode(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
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
    url.append("&redirect_uri=").append(percent_encode(redirect_uri));
    url.append("&response_type=code");
    url.append("&scope=").append(percent_encode(scope));
    url.append("&state=").append(percent_encode(state));
    url.append("&force_verify=true");
    return url;
}

}  // namespace plinthora::oauth
