/*
 * Converts between bytes and hexadecimal text. hex_lower writes two lowercase digits per byte,
 * high half first. hex_decode reads the text back two characters at a time through hex_value,
 * which accepts either letter case.
 */
#include "platform/crypto/crypto.hpp"

namespace plinthora::platform::crypto {
namespace {

// Returns -1 for any character outside 0-9, a-f and A-F, so the caller can tell which character is
// bad.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string hex_lower(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        // For example, byte 0xA7 gives "a" from its top four bits, then "7" from its bottom four.
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

Result<Bytes, std::string> hex_decode(std::string_view text) {
    // Empty text passes and decodes to no bytes.
    if (text.size() % 2 != 0) return fail(std::string("hexadecimal text of odd length"));
    Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hex_value(text[i]);
        const int low = hex_value(text[i + 1]);
        if (high < 0 || low < 0) {
            // For "0g", i is 0 and high is valid, so the message names offset 1.
            return fail("invalid hexadecimal character at offset " +
                        std::to_string(high < 0 ? i : i + 1));
        }
        bytes.push_back(static_cast<std::uint8_t>((high << 4) | low));
    }
    return bytes;
}

}  // namespace plinthora::platform::crypto
