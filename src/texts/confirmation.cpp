/*
 * Decides whether typed text confirms account deletion by trimming it and comparing it with entry
 * 49 of the language's settings table.
 */
#include "platform/unicode/unicode.hpp"
#include "texts/texts.hpp"

namespace plinthora::texts {
namespace {

constexpr char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool delete_confirmation_matches(std::string_view typed, Language language) {
    constexpr std::size_t confirmation_word = 49;
    const auto word = settings_texts(language)[confirmation_word];
    const auto text = platform::unicode::trim_white_space(typed);
    // Sizes are compared first so the loop below never reads past either text; text that trims to
    // nothing never matches.
    if (text.empty() || text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ascii_lower(text[i]) != ascii_lower(word[i])) return false;
    }
    return true;
}

}  // namespace plinthora::texts
