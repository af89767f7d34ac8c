/*
 * Builds Stats page strings from entries of the page's text table: a count with thousands
 * separators followed by the games noun, and the Engagement card's three placeholder rows.
 */
#include "texts/stats_figures.hpp"

#include "format/numbers.hpp"

namespace plinthora::texts {
namespace {

constexpr std::size_t peak_viewer_participation = 29;
constexpr std::size_t returning_predictors = 30;
constexpr std::size_t subscriber_conversion = 31;
constexpr std::size_t available_once_live = 32;
constexpr std::size_t games_noun = 37;

}  // namespace

std::string games_count_text(std::int64_t n, const texts::StatsTexts& texts) {
    std::string out = format::thousands(n);
    out.push_back(' ');
    out.append(texts[games_noun]);
    return out;
}

// All three rows share the entry 32 note, the "0" value and a fill of 0, so only their labels,
// entries 29 to 31, differ.
std::array<EngagementRow, 3> engagement_placeholder_rows(const texts::StatsTexts& texts) {
    const std::string_view note = texts[available_once_live];
    return {{
        {std::string(texts[peak_viewer_participation]), std::string(zero_text()), 0,
         std::string(note)},
        {std::string(texts[returning_predictors]), std::string(zero_text()), 0, std::string(note)},
        {std::string(texts[subscriber_conversion]), std::string(zero_text()), 0, std::string(note)},
    }};
}
}  // namespace plinthora::texts
