#include "format/unicode.hpp"
#include "texts/texts.hpp"

namespace plinthora::texts {
namespace {

// Length of the well-formed UTF-8 sequence starting at `text[at]`, with its value; 0 when the
// bytes there are not one.
std::size_t decode_at(std::string_view text, std::size_t at, char32_t& value) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        value = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (text.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    value = c;
    return length;
}

std::string_view trim_white_space(std::string_view text) {
    char32_t c = 0;
    while (!text.empty()) {
        const auto length = decode_at(text, 0, c);
        if (length == 0 || !format::is_space(c)) break;
        text.remove_prefix(length);
    }
    while (!text.empty()) {
        // The last character starts at the last byte that is not a continuation byte.
        std::size_t start = text.size() - 1;
        while (start > 0 && text.size() - start < 4 &&
               (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
            --start;
        }
        const auto length = decode_at(text, start, c);
        if (length != text.size() - start || !format::is_space(c)) break;
        text.remove_suffix(length);
    }
    return text;
}

constexpr char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool delete_confirmation_matches(std::string_view typed, Language language) {
    constexpr std::size_t confirmation_word = 49;
    const auto word = settings_texts(language)[confirmation_word];
    const auto text = trim_white_space(typed);
    if (text.empty() || text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ascii_lower(text[i]) != ascii_lower(word[i])) return false;
    }
    return true;
}

}  // namespace plinthora::texts
