/*
 * Pins the request word for each stats period index: 0 to 2 give the day spans, and every index
 * from 3 up to the largest uint64 falls back to all.
 */
#include "hooks/stats/stats_texts.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace plinthora::hooks::stats {
namespace {

TEST(StatsRangeKey, MapsThePeriodIndexToTheRequestWord) {
    EXPECT_EQ(stats_range_key(0), "7d");
    EXPECT_EQ(stats_range_key(1), "30d");
    EXPECT_EQ(stats_range_key(2), "90d");
    EXPECT_EQ(stats_range_key(3), "all");
    EXPECT_EQ(stats_range_key(4), "all");
    EXPECT_EQ(stats_range_key(std::numeric_limits<std::uint64_t>::max()), "all");
}

TEST(ZeroText, IsTheDigitZero) {
    EXPECT_EQ(zero_text(), "0");
}

}  // namespace
}  // namespace plinthora::hooks::stats
