/*
 * Maps a stats period index to the range word of the stats request, with every index above 2 read
 * as all time.
 */
#include "hooks/stats/stats_texts.hpp"

namespace plinthora::hooks::stats {

std::string_view stats_range_key(std::uint64_t range) {
    switch (range) {
        case 0:
            return "7d";
        case 1:
            return "30d";
        case 2:
            return "90d";
        default:
            return "all";
    }
}

}  // namespace plinthora::hooks::stats
