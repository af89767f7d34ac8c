/*
 * Parses the query of the sign-in callback's request target and decides whether it yields an
 * authorization code. parse_callback_query splits on '&' and '=', and only the values of code,
 * state and error are decoded, by decode_query_value. decide_callback then checks error, state and
 * code in that order. Decoding is lenient: malformed percent escapes stay as text and invalid
 * UTF-8 becomes U+FFFD.
 */
#include "oauth/callback_query.hpp"

#include "platform/unicode/unicode.hpp"

#include <cstddef>

namespace plinthora::oauth {
namespace {

int hex_digit(char c) {
    // Gives 0..15 for a hexadecimal digit of either case, -1 for anything else.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Replaces each maximal ill-formed subsequence with U+FFFD.
std::string repair_utf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto decoded = platform::unicode::decode_at(bytes, pos);
        if (decoded.valid) {
            text.append(bytes.substr(pos, decoded.length));
        } else {
            text.append("\xEF\xBF\xBD");
        }
        // Both branches advance by the length decode_at reports for that position.
        pos += decoded.length;
    }
    return text;
}

}  // namespace

std::string decode_query_value(std::string_view value) {
    std::string bytes;
    bytes.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // value.size() - i > 2 means two characters follow the '%'. "a%2Bb" gives "a+b"; "%zz" and
        // a trailing "%4" stay as written; "%00" gives a NUL byte.
        if (c == '%' && value.size() - i > 2) {
            const int high = hex_digit(value[i + 1]);
            const int low = hex_digit(value[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        // Only a literal '+' becomes a space; "%2B" stays '+' because the continue above skips
        // this line.
        bytes.push_back(c == '+' ? ' ' : c);
    }
    // Repair runs after all escapes are joined, so a character split over several escapes, like
    // "%C3%A9", decodes as one.
    return repair_utf8(bytes);
}

CallbackQuery parse_callback_query(std::string_view target) {
    CallbackQuery query;
    const std::size_t mark = target.find('?');
    // Without a '?' there is no query, and all three fields stay absent.
    if (mark == std::string_view::npos) return query;
    const std::string_view text = target.substr(mark + 1);
    std::size_t start = 0;
    while (true) {
        const std::size_t amp = text.find('&', start);
        const std::string_view piece =
            text.substr(start, amp == std::string_view::npos ? text.npos : amp - start);
        const std::size_t equals = piece.find('=');
        const std::string_view key = piece.substr(0, equals);
        // A piece without '=' is all key with an empty value, so a bare "code" gives a present but
        // empty code.
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : piece.substr(equals + 1);
        if (key == "code") {
            query.code = decode_query_value(value);
        } else if (key == "state") {
            query.state = decode_query_value(value);
        } else if (key == "error") {
            query.error = decode_query_value(value);
        }
        // Later occurrences overwrite earlier ones: "state=a&state=b" keeps "b".
        if (amp == std::string_view::npos) break;
        start = amp + 1;
    }
    return query;
}

bool is_callback_target(std::string_view target) {
    // Prefix test only: "/callbackX" and "/callback?code=1" both match.
    return target.starts_with("/callback");
}

bool carries_expected_state(const CallbackQuery& query, std::string_view expected_state) {
    // An empty expected state would let a callback without one through.
    return !expected_state.empty() && query.state && *query.state == expected_state;
}

CallbackResult decide_callback(const CallbackQuery& query, std::string_view expected_state) {
    // An error fails the callback even when a matching state and a code are also present.
    if (query.error) return {};
    if (!carries_expected_state(query, expected_state)) return {};
    if (!query.code) return {};
    // A present but empty code still counts as success.
    return {query.code};
}

}  // namespace plinthora::oauth
