/*
 * Maps each Language to its picker code, its own name and its stored locale tag through one array
 * indexed like the text tables.
 */
#include "texts/rows.hpp"
#include "texts/texts.hpp"

namespace plinthora::texts {
namespace {

struct LanguageInfo {
    std::string_view code;
    std::string_view name;
    std::string_view tag;
};

// The entries must stay in Language value order, because the index from index_of is used directly
// to pick one.
constexpr std::array<LanguageInfo, language_count> languages{{
    {"EN", "English", "en"},
    {"PT", "Português (BR)", "pt-BR"},
    {"ES", "Español", "es"},
    {"DE", "Deutsch", "de"},
    {"FR", "Français", "fr"},
    {"IT", "Italiano", "it"},
}};

}  // namespace

std::string_view language_code(Language language) {
    return languages[detail::index_of(language)].code;
}

std::string_view language_name(Language language) {
    return languages[detail::index_of(language)].name;
}

std::string_view locale_tag(Language language) {
    return languages[detail::index_of(language)].tag;
}

}  // namespace plinthora::texts
