/*
 * Checks that stats_range_key maps period indexes 0, 1 and 2 to "7d", "30d" and "90d", and that 3,
 * 4 and the largest uint64 all map to "all".
 */
#include "ebs_client/ebs_client.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace plinthora::ebs_client {
namespace {

TEST(StatsRangeKey, MapsThePeriodIndexToTheRequestWord) {
    EXPECT_EQ(stats_range_key(0), "7d");
    EXPECT_EQ(stats_range_key(1), "30d");
    EXPECT_EQ(stats_range_key(2), "90d");
    EXPECT_EQ(stats_range_key(3), "all");
    EXPECT_EQ(stats_range_key(4), "all");
    EXPECT_EQ(stats_range_key(std::numeric_limits<std::uint64_t>::max()), "all");
}

}  // namespace
}  // namespace plinthora::ebs_client
