// Texts that the Stats page's values are built from, besides the page's own text table.
#pragma once

#include <cstdint>
#include <string_view>

namespace plinthora::hooks::stats {

// The figure every Stats value shows while there is no stats reply.
inline constexpr std::string_view zero_text() {
    return "0";
}

// The range word of a stats period index for the stats request: 0 "7d", 1 "30d", 2 "90d",
// anything else "all".
std::string_view stats_range_key(std::uint64_t range);

}  // namespace plinthora::hooks::stats
