/*
 * Implements the strict UTF-8 decoder and the helpers built on it. decode_at reads one sequence,
 * narrowing the allowed range of the second byte according to the lead byte. is_valid_utf8 and
 * trim_white_space walk a string by calling decode_at repeatedly and stepping by the returned
 * length, so an ill-formed run advances by its maximal well-formed start. append_utf8 goes the
 * other way: it encodes one scalar value and writes U+FFFD for anything else.
 */
#include "platform/unicode/unicode.hpp"

#include <cstdint>

namespace plinthora::platform::unicode {
namespace {

// Scalar values are code points up to U+10FFFF outside the surrogate range D800 to DFFF;
// append_utf8 uses this to refuse what UTF-8 cannot encode.
bool is_scalar(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace

Decoded decode_at(std::string_view bytes, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t lead = byte(pos);
    // An ASCII byte stands alone, so only the caller's pos < size precondition is needed here.
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    char32_t value = 0;
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    // Leads C0 and C1 could only start overlong two-byte forms, and F5 to FF would exceed
    // U+10FFFF, so they fall to the else branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        // E0 A0 80 is U+0800, the smallest three-byte value, so a lower second byte would be
        // overlong; ED with a second byte above 9F would encode a surrogate.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        // F0 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF, the largest scalar.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // An invalid lead returns the default Decoded: U+FFFD, length 1, not valid.
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        // A truncated or broken sequence reports i bytes, its well-formed start; for example, E2
        // 82 followed by 'A' gives length 2, so the caller resumes at 'A'.
        if (pos + i >= bytes.size()) return {replacement_character, i, false};
        const std::uint8_t next = byte(pos + i);
        if (next < low || next > high) return {replacement_character, i, false};
        // Only the second byte has a narrowed range; every later continuation byte accepts 80 to
        // BF.
        low = 0x80;
        high = 0xBF;
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length, true};
}

bool is_valid_utf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Decoded d = decode_at(bytes, pos);
        if (!d.valid) return false;
        pos += d.length;
    }
    return true;
}

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string_view trim_white_space(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last character that is not white space
    bool seen_content = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const Decoded d = decode_at(text, pos);
        // An invalid sequence counts as content, so trimming stops there. begin records the first
        // content position, and end moves past each later content character, which excludes any
        // trailing white space.
        if (!d.valid || !is_white_space(d.code_point)) {
            if (!seen_content) begin = pos;
            seen_content = true;
            end = pos + d.length;
        }
        pos += d.length;
    }
    // Empty or all-white-space input yields an empty view positioned at the text's end.
    if (!seen_content) return text.substr(text.size());
    return text.substr(begin, end - begin);
}

void append_utf8(std::string& out, char32_t c) {
    if (!is_scalar(c)) c = replacement_character;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // Four bytes cover U+10000 to U+10FFFF; is_scalar has already capped c, so c >> 18 fits in
        // the lead byte's three payload bits.
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace plinthora::platform::unicode
