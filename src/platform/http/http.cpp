/*
 * Parses reply header lines one at a time into a status and an ordered header list, and builds
 * Authorization headers, the Basic form by base64-encoding "user:password". The reader keeps only
 * the reply begun last, so an interim reply leaves nothing behind, and its helpers for blanks and
 * the status line stay private to this file.
 */
#include "platform/http/http.hpp"

#include <array>

namespace plinthora::platform::http {
namespace {

// Base64 with '=' padding: each full group of three bytes becomes four characters, and a tail of
// one or two bytes becomes two or three characters padded to four, so "a:b" encodes as "YTpi" and
// "a" as "YQ=="; empty input gives an empty string.
std::string base64(std::string_view bytes) {
    static constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Exactly the encoded length: 4 input bytes give (4 + 2) / 3 * 4 = 8 characters, one full
    // group plus one padded tail.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const auto n = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += alphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The absent low bytes stay zero, so only the six-bit groups that hold real input are
        // looked up and the rest become '='.
        unsigned n = static_cast<unsigned char>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += rest == 2 ? alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

// "HTTP/1.1 401 Unauthorized": the three digits after the version; 0 when they are not there.
std::uint16_t status_of(std::string_view line) {
    const std::size_t space = line.find(' ');
    // Three characters must follow the first space; in "HTTP/1.1 401 Unauthorized" the space is at
    // 8 and "401" sits at 9 to 11.
    if (space == std::string_view::npos || line.size() - space - 1 < 3) return 0;
    const std::string_view digits = line.substr(space + 1, 3);
    // A fourth character right after the digits, as in "HTTP/1.1 4010", makes the line malformed;
    // ending right after them is allowed.
    if (line.size() > space + 4 && line[space + 4] != ' ') return 0;
    unsigned value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    // Values 000 to 099 are not statuses and count as malformed.
    return value < 100 ? 0 : static_cast<std::uint16_t>(value);
}

}  // namespace

void ReplyHeaderReader::read_line(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // A new reply begins (an interim 1xx came before).
        headers_.clear();
        complete_ = false;
        status_ = status_of(line);
        return;
    }
    if (line.empty()) {
        // A 1xx reply ends its block too but is not final, and a malformed status (0) never
        // completes.
        complete_ = status_ >= 200;
        return;
    }
    const std::size_t colon = line.find(':');
    // A line without a colon, or one whose colon comes first, is skipped.
    if (colon == std::string_view::npos || colon == 0) return;
    headers_.push_back(
        {std::string(line.substr(0, colon)), std::string(trim_blanks(line.substr(colon + 1)))});
}

Header bearer(std::string_view token) {
    return {"Authorization", "Bearer " + std::string(token)};
}

Header basic(std::string_view user, std::string_view password) {
    std::string credentials(user);
    credentials += ':';
    credentials += password;
    return {"Authorization", "Basic " + base64(credentials)};
}

}  // namespace plinthora::platform::http
