// The fixed words of every page in the six UI languages: nine tables, one constant instance per
// Language, looked up by reference. An entry is named by its index; pages place the pieces of a
// longer line side by side, so pieces keep their blanks at the ends.
#pragma once

#include "shared_types.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plinthora::texts {

// A record of `Count` constant texts; an entry's position is its index. An index past the end
// reads as the empty text, so no index can read outside the table.
template <std::size_t Count>
struct TextTable {
    static constexpr std::size_t count = Count;

    std::array<std::string_view, Count> entries{};

    constexpr std::string_view operator[](std::size_t index) const noexcept {
        return index < Count ? entries[index] : std::string_view{};
    }

    // Every instance is a distinct constant, so the same instance answers at once; other tables
    // are compared entry by entry.
    friend constexpr bool operator==(const TextTable& a, const TextTable& b) noexcept {
        return &a == &b || a.entries == b.entries;
    }
};

struct LoginTexts : TextTable<18> {};
struct SplashTexts : TextTable<23> {};
struct NavTexts : TextTable<9> {};
struct LiveMatchTexts : TextTable<89> {};
struct StatsTexts : TextTable<39> {};
struct LeaderboardTexts : TextTable<25> {};
struct HistoryTexts : TextTable<27> {};
struct SettingsTexts : TextTable<63> {};

// One figure of the Help page's "How Predictions Work" card.
struct HelpFact {
    std::string_view value;
    std::string_view label;
    bool accent = false;  // drawn in the accent colour

    bool operator==(const HelpFact&) const = default;
};

// The Help page and its dialogs: three facts, then 116 texts.
struct HelpTexts {
    static constexpr std::size_t fact_count = 3;
    static constexpr std::size_t count = 116;

    std::array<HelpFact, fact_count> facts{};
    std::array<std::string_view, count> entries{};

    constexpr std::string_view operator[](std::size_t index) const noexcept {
        return index < count ? entries[index] : std::string_view{};
    }

    friend constexpr bool operator==(const HelpTexts& a, const HelpTexts& b) noexcept {
        return &a == &b || (a.facts == b.facts && a.entries == b.entries);
    }
};

// The instance of a table for a language. Every instance lives for the whole run; a value outside
// the six languages gives the English one. Safe to call from any thread.
const LoginTexts& login_texts(Language language);
const SplashTexts& splash_texts(Language language);
const NavTexts& nav_texts(Language language);
const LiveMatchTexts& live_match_texts(Language language);
const StatsTexts& stats_texts(Language language);
const LeaderboardTexts& leaderboard_texts(Language language);
const HistoryTexts& history_texts(Language language);
const SettingsTexts& settings_texts(Language language);
const HelpTexts& help_texts(Language language);

// The same lookups by table type, for generic code.
template <class Table>
const Table& table(Language language);
template <>
inline const LoginTexts& table<LoginTexts>(Language language) {
    return login_texts(language);
}
template <>
inline const SplashTexts& table<SplashTexts>(Language language) {
    return splash_texts(language);
}
template <>
inline const NavTexts& table<NavTexts>(Language language) {
    return nav_texts(language);
}
template <>
inline const LiveMatchTexts& table<LiveMatchTexts>(Language language) {
    return live_match_texts(language);
}
template <>
inline const StatsTexts& table<StatsTexts>(Language language) {
    return stats_texts(language);
}
template <>
inline const LeaderboardTexts& table<LeaderboardTexts>(Language language) {
    return leaderboard_texts(language);
}
template <>
inline const HistoryTexts& table<HistoryTexts>(Language language) {
    return history_texts(language);
}
template <>
inline const SettingsTexts& table<SettingsTexts>(Language language) {
    return settings_texts(language);
}
template <>
inline const HelpTexts& table<HelpTexts>(Language language) {
    return help_texts(language);
}

// What a page's properties hold: a reference to one constant instance, copied as a pointer and
// compared through the table's own ==, which answers at once for the same instance. A default
// one refers to the English instance.
template <class Table>
class TextsRef {
public:
    TextsRef() : table_(&table<Table>(Language::En)) {}
    constexpr TextsRef(const Table& table) noexcept
        : table_(&table) {}            // NOLINT(google-explicit-constructor)
    TextsRef(const Table&&) = delete;  // never a temporary

    constexpr const Table& operator*() const noexcept { return *table_; }
    constexpr const Table* operator->() const noexcept { return table_; }
    constexpr std::string_view operator[](std::size_t index) const noexcept {
        return (*table_)[index];
    }

    friend constexpr bool operator==(const TextsRef& a, const TextsRef& b) noexcept {
        return *a.table_ == *b.table_;
    }

private:
    const Table* table_;
};

// The six languages in value order.
inline constexpr std::array<Language, language_count> all_languages{
    Language::En, Language::Pt, Language::Es, Language::De, Language::Fr, Language::It};

// "EN" .. "IT": the two capitals on the language picker.
std::string_view language_code(Language language);
// "English", "Português (BR)", ...: each language's own name for itself.
std::string_view language_name(Language language);
// "en", "pt-BR", "es", "de", "fr", "it": what the chosen language is stored as.
std::string_view locale_tag(Language language);

// The title of the Live Match card that the stage shows ("Champ Select", "Resolved
// Predictions", ...), in the language.
std::string_view live_match_card_label(Language language, MatchStage stage);

// A few entries are written around a sample figure. The program shows them with its own figure
// in the sample's place and every other byte of the language's wording kept.

// `entry` with the first `sample` in it replaced by `figure`; unchanged when it holds none.
std::string with_figure(std::string_view entry, std::string_view sample, std::string_view figure);

// LiveMatchTexts 36 ("Resolved at game time 04:12") with `game_clock` for the time.
std::string resolved_at_text(Language language, std::string_view game_clock);
// SplashTexts 13 ("60s ago") with `seconds` in decimal for the number.
std::string last_attempt_text(Language language, std::uint32_t seconds);
// "Windows · x64" in HelpTexts 75 and the About build row: the sample build target.
inline constexpr std::string_view sample_build_target = "Windows · x64";

// Whether the text typed into the delete-account dialog confirms the deletion: with Unicode white
// space removed at both ends it must equal the language's confirmation word (SettingsTexts 49),
// ASCII letters compared without regard to case and every other byte exactly.
bool delete_confirmation_matches(std::string_view typed, Language language);

}  // namespace plinthora::texts
