/*
 * Table-driven tests of the number formatters: thousands grouping, singular and plural count
 * labels, compact k and M counts, whole and one-decimal percentages, a rounded share of two
 * unsigned parts, and a trend text against a previous period. Each table reaches the int64 or
 * uint32 extremes, and the expected texts are exact even where part × 100 or a difference would
 * not fit in 64 bits.
 */
#include "format/numbers.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace plinthora::format {
namespace {

constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::uint32_t uint32_max = std::numeric_limits<std::uint32_t>::max();

struct TextCase {
    std::int64_t n;
    std::string expected;
};

// The magnitude of int64_min is one more than int64_max, so the last case needs digits that no
// positive int64 can hold.
TEST(Thousands, GroupsDigitsByThree) {
    const TextCase cases[] = {
        {0, "0"},
        {7, "7"},
        {100, "100"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {123456, "123,456"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-1000, "-1,000"},
        {-1234567, "-1,234,567"},
        {int64_max, "9,223,372,036,854,775,807"},
        {int64_min, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(thousands(c.n), c.expected) << c.n;
}

// Only exactly 1 takes the singular; -1 and 0 are plural.
TEST(CountLabel, SingularOnlyForExactlyOne) {
    const TextCase cases[] = {
        {1, "1 game"},    {0, "0 games"}, {1234, "1,234 games"},
        {-1, "-1 games"}, {2, "2 games"}, {int64_min, "-9,223,372,036,854,775,808 games"},
    };
    for (const auto& c : cases) EXPECT_EQ(count_label(c.n, "game", "games"), c.expected) << c.n;
}

// Tenths are truncated, so 1999 gives "1.9k", not "2.0k", and a tenths digit of 0 is left out
// (1099 gives "1k"). Millions are never scaled further: 1,234,567,890 gives "1234.5M". Negatives
// stay plain, ungrouped digits.
TEST(CompactCount, TruncatesToTenthsOfThousandsAndMillions) {
    const TextCase cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1k"},
        {1099, "1k"},
        {1100, "1.1k"},
        {1500, "1.5k"},
        {1999, "1.9k"},
        {999'999, "999.9k"},
        {1'000'000, "1M"},
        {1'050'000, "1M"},
        {1'999'999, "1.9M"},
        {2'500'000, "2.5M"},
        {1'234'567'890, "1234.5M"},
        {int64_max, "9223372036854.7M"},
        {-5000, "-5000"},
        {-1, "-1"},
        {int64_min, "-9223372036854775808"},
    };
    for (const auto& c : cases) EXPECT_EQ(compact_count(c.n), c.expected) << c.n;
}

struct ShareCase {
    std::int64_t part;
    std::int64_t total;
    std::string expected;
};

// Half rounds up: 1 of 200 is exactly 0.5 and gives "1%", while 1 of 201 gives "0%"; 2 of 3 is
// 66.67 and gives "67%". A total of zero or less gives "0%".
TEST(PercentText, RoundsHalfUpAndNeedsAPositiveTotal) {
    const ShareCase cases[] = {
        {5, 0, "0%"},
        {5, -3, "0%"},
        {int64_max, int64_min, "0%"},
        {0, 7, "0%"},
        {1, 3, "33%"},
        {2, 3, "67%"},
        {1, 8, "13%"},
        {1, 2, "50%"},
        {1, 200, "1%"},
        {1, 201, "0%"},
        {3, 3, "100%"},
        {6, 3, "200%"},
        {-1, 3, "-33%"},
        // part × 100 leaves 64 bits.
        {int64_max, int64_max, "100%"},
        {int64_max, 1, "922337203685477580700%"},
        {int64_min, int64_max, "-99%"},  // (-100·M - 100 + M/2) / M, truncated
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percent_text(c.part, c.total), c.expected) << c.part << " of " << c.total;
    }
}

// 1 of 7 is 14.28…, which gives "14.2%". A total of zero or less gives "0%" with no decimal, while
// a zero part of a positive total gives "0.0%".
TEST(PercentText1dp, TruncatesToOneDecimal) {
    const ShareCase cases[] = {
        {0, 0, "0%"},
        {3, -1, "0%"},
        {0, 4, "0.0%"},
        {0, 5, "0.0%"},
        {1, 3, "33.3%"},
        {2, 3, "66.6%"},
        {3, 3, "100.0%"},
        {1, 7, "14.2%"},
        {1, 1000, "0.1%"},
        {1, 1001, "0.0%"},
        {-1, 200, "-0.5%"},
        {-2, 3, "-66.6%"},
        {int64_max, int64_max, "100.0%"},
        {int64_max, 1, "922337203685477580700.0%"},
        {int64_min, 1, "-922337203685477580800.0%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percent_text_1dp(c.part, c.total), c.expected) << c.part << " of " << c.total;
    }
}

// The share is part / (part + rest), rounded. 2 and 1 give 66.67, so 67; 0 and 0 give 0. Two
// uint32_max values sum to 8,589,934,590, beyond 32 bits, and still give 50.
TEST(RoundedPercent, ShareOfPartInPartPlusRest) {
    struct Case {
        std::uint32_t part;
        std::uint32_t rest;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0, 0, 0},
        {5, 0, 100},
        {0, 5, 0},
        {1, 1, 50},
        {1, 2, 33},
        {2, 1, 67},
        {1, 199, 1},
        {1, 399, 0},
        {3'000'000'000u, 3'000'000'000u, 50},
        {uint32_max, uint32_max, 50},
        {uint32_max, 0, 100},
        {0, uint32_max, 0},
        {uint32_max, 1, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rounded_percent(c.part, c.rest), c.expected) << c.part << ", " << c.rest;
    }
}

// The change is (current − previous) × 100 / previous, truncated toward zero: 12 against 10 gives
// ▲ 20%, and 1009 against 1000 gives 0.9, so "even". With a previous of zero or less, a positive
// current gives ▲ 100% and anything else gives "even". The lifetime flag always gives "lifetime",
// and the period label ends the text.
TEST(TrendText, ComparesWithThePreviousPeriod) {
    struct Case {
        std::int64_t current;
        std::int64_t previous;
        std::string expected;
    };
    const Case cases[] = {
        {12, 10, "\u25B2 20% vs prev 7d"},
        {9, 10, "\u25BC 10% vs prev 7d"},
        {10, 10, "even vs prev 7d"},
        {1009, 1000, "even vs prev 7d"},  // under one percent
        {991, 1000, "even vs prev 7d"},   // truncated toward zero, also downward
        {25, 10, "\u25B2 150% vs prev 7d"},
        {0, 10, "\u25BC 100% vs prev 7d"},
        {-10, 10, "\u25BC 200% vs prev 7d"},
        {5, 0, "\u25B2 100% vs prev 7d"},
        {5, -4, "\u25B2 100% vs prev 7d"},
        {0, 0, "even vs prev 7d"},
        {-3, 0, "even vs prev 7d"},
        {-3, -4, "even vs prev 7d"},
        // current − previous and the product leave 64 bits.
        {int64_max, 1, "\u25B2 922337203685477580600% vs prev 7d"},
        {int64_min, int64_max, "\u25BC 200% vs prev 7d"},
        {int64_min, 1, "\u25BC 922337203685477580900% vs prev 7d"},
        {int64_max, int64_max, "even vs prev 7d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trend_text(c.current, c.previous, "7d", false), c.expected)
            << c.current << " vs " << c.previous;
        EXPECT_EQ(trend_text(c.current, c.previous, "7d", true), "lifetime");
    }
    EXPECT_EQ(trend_text(12, 10, "90d", false), "\u25B2 20% vs prev 90d");
}

}  // namespace
}  // namespace plinthora::format
