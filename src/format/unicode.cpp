#include "format/unicode.hpp"

#include <glib.h>

#include <cstdint>
#include <memory>

namespace plinthora::format {
namespace {

struct GFreeDeleter {
    void operator()(gchar* p) const { g_free(p); }
};

// Length of the sequence that `lead` starts, 0 for a byte that cannot start one.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool is_scalar(char32_t c) {
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

}  // namespace

std::vector<char32_t> code_points(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequence_length(lead);
        if (length == 1) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Accept only the shortest form of a scalar value; anything else is one U+FFFD per
        // maximal bad prefix.
        char32_t c = length == 0 ? 0 : lead & (0x7F >> length);
        std::size_t taken = 1;
        bool ok = length != 0;
        while (ok && taken < length) {
            if (i + taken >= text.size()) {
                ok = false;
                break;
            }
            const auto next = static_cast<unsigned char>(text[i + taken]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // The second byte's range rules out overlong forms, surrogates and values past
            // U+10FFFF.
            if (taken == 1 && ((lead == 0xE0 && next < 0xA0) || (lead == 0xED && next > 0x9F) ||
                               (lead == 0xF0 && next < 0x90) || (lead == 0xF4 && next > 0x8F))) {
                ok = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
            ++taken;
        }
        out.push_back(ok ? c : replacement_character);
        i += taken;
    }
    return out;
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
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string last_chars(std::string_view text, std::size_t count) {
    const auto chars = code_points(text);
    const std::size_t first = chars.size() > count ? chars.size() - count : 0;
    std::string out;
    out.reserve(4 * (chars.size() - first));
    for (std::size_t i = first; i < chars.size(); ++i) append_utf8(out, chars[i]);
    return out;
}

std::string upper_case(char32_t c) {
    std::string out;
    // ASCII by hand: GLib maps "i" to a dotted capital under a Turkic locale, and the texts
    // must not depend on the process locale. One character per call also keeps GLib's other
    // locale rule (Lithuanian dot removal, which looks at the previous character) out of play.
    if (c < 0x80) {
        out.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c));
        return out;
    }
    std::string one;
    append_utf8(one, c);
    const std::unique_ptr<gchar, GFreeDeleter> upper(
        g_utf8_strup(one.data(), static_cast<gssize>(one.size())));
    if (upper) out = upper.get();
    if (out.empty()) out = one;
    return out;
}

bool is_space(char32_t c) {
    // GLib leaves out two characters of the Unicode White_Space property: the line tabulation
    // and the next-line control.
    if (c == U'\u000B' || c == U'\u0085') return true;
    return is_scalar(c) && g_unichar_isspace(static_cast<gunichar>(c));
}

}  // namespace plinthora::format
