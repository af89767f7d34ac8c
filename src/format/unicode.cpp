#include "format/unicode.hpp"

#include "platform/unicode/unicode.hpp"

#include <glib.h>

#include <memory>

namespace plinthora::format {
namespace {

struct GFreeDeleter {
    void operator()(gchar* p) const { g_free(p); }
};

}  // namespace

std::vector<char32_t> code_points(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // An ill-formed sequence decodes as one U+FFFD for its maximal bad prefix.
        const auto decoded = platform::unicode::decode_at(text, i);
        out.push_back(decoded.code_point);
        i += decoded.length;
    }
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    platform::unicode::append_utf8(out, c);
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
    return platform::unicode::is_white_space(c);
}

}  // namespace plinthora::format
