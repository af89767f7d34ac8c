// Texts that the Stats page's values are built from, besides the page's own text table.
#pragma once

#include "texts/texts.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace plinthora::texts {

// The figure every Stats value shows while there is no stats reply.
inline constexpr std::string_view zero_text() {
    return "0";
}

// "{thousands(n)} {games}" with the table's plural noun: 1204 gives "1,204 games" in English.
std::string games_count_text(std::int64_t n, const texts::StatsTexts& texts);

// One row of the Engagement card.
struct EngagementRow {
    std::string label;
    std::string value;
    std::uint32_t fill = 0;  // percent width of the progress bar
    std::string description;

    bool operator==(const EngagementRow&) const = default;
};

// The Engagement card's three rows, placeholders until viewer data exists: each shows "0", an
// empty bar and the same note.
std::array<EngagementRow, 3> engagement_placeholder_rows(const texts::StatsTexts& texts);

}  // namespace plinthora::texts
