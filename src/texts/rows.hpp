// How the tables are written down: one row per entry with its six texts side by side, in
// Language order, turned into the six instances at compile time. A few entries name a setting of
// the build (a status page, the backend); their rows hold "{}" where the setting goes, and those
// instances are completed once, on first use.
#pragma once

#include "shared_types.hpp"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace plinthora::texts::detail {

struct Row {
    std::string_view en, pt, es, de, fr, it;

    constexpr std::string_view text(std::size_t language) const {
        switch (language) {
            case 1:
                return pt;
            case 2:
                return es;
            case 3:
                return de;
            case 4:
                return fr;
            case 5:
                return it;
            default:
                return en;
        }
    }
};

inline constexpr std::string_view setting_marker = "{}";

constexpr std::size_t index_of(Language language) {
    const auto index = static_cast<std::size_t>(language);
    return index < language_count ? index : 0;
}

// The six instances of a table from its rows; the row count must be the table's entry count.
template <class Table, std::size_t N>
constexpr std::array<Table, language_count> build(const Row (&rows)[N]) {
    static_assert(N == Table::count, "one row per entry");
    std::array<Table, language_count> tables{};
    for (std::size_t language = 0; language < language_count; ++language) {
        for (std::size_t i = 0; i < N; ++i) tables[language].entries[i] = rows[i].text(language);
    }
    return tables;
}

// No text is empty, and "{}" appears exactly in the rows listed (once in each of their texts).
template <std::size_t N>
constexpr bool well_formed(const Row (&rows)[N], std::initializer_list<std::size_t> marked = {}) {
    for (std::size_t i = 0; i < N; ++i) {
        bool is_marked = false;
        for (const auto m : marked) is_marked = is_marked || m == i;
        for (std::size_t language = 0; language < language_count; ++language) {
            const auto text = rows[i].text(language);
            if (text.empty()) return false;
            const auto first = text.find(setting_marker);
            const bool once = first != std::string_view::npos &&
                              text.find(setting_marker, first + 1) == std::string_view::npos;
            if (is_marked ? !once : first != std::string_view::npos) return false;
        }
    }
    return true;
}

// `pattern` with its "{}" replaced by `value`.
std::string fill(std::string_view pattern, std::string_view value);

// The six instances of a table whose marked entries are completed with setting values. The
// completed texts live here, so the instances stay valid as long as this object: it is made once
// and never moved.
template <class Table, std::size_t Filled>
class CompletedTables {
public:
    using Fills = std::array<std::pair<std::size_t, std::string_view>, Filled>;

    CompletedTables(const std::array<Table, language_count>& tables, const Fills& fills)
        : tables_(tables) {
        for (std::size_t k = 0; k < Filled; ++k) {
            const auto [entry, value] = fills[k];
            for (std::size_t language = 0; language < language_count; ++language) {
                texts_[k][language] = fill(tables_[language].entries[entry], value);
                tables_[language].entries[entry] = texts_[k][language];
            }
        }
    }
    CompletedTables(const CompletedTables&) = delete;
    CompletedTables& operator=(const CompletedTables&) = delete;

    const Table& operator[](Language language) const { return tables_[index_of(language)]; }

private:
    std::array<Table, language_count> tables_;
    std::array<std::array<std::string, language_count>, Filled> texts_;
};

// The host name of a URL: what follows "scheme://" up to the first "/", "?" or "#", without a
// user part and without a port ("https://api.example:8443/v1" gives "api.example").
std::string_view host_of(std::string_view url);

// The domain of an e-mail address: what follows its last "@" (the whole text without one).
std::string_view email_domain(std::string_view address);

}  // namespace plinthora::texts::detail
