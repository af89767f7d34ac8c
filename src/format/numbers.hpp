// Display texts of counts and shares: digit groups, "k"/"M" counts, percentages and trend lines.
// Every text is English, and every 64-bit input has a text (no step can overflow).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plinthora::format {

// Decimal digits grouped by three with ",": -1234567 gives "-1,234,567".
std::string thousands(std::int64_t n);

// "{thousands(n)} {word}", the singular word only when n is exactly 1.
std::string count_label(std::int64_t n, std::string_view singular, std::string_view plural);

// "2.5M", "1.9k" (tenths truncated, ".0" left off); plain digits below 1,000 and for negatives.
std::string compact_count(std::int64_t n);

// Whole percent of part in total, a half rounded up: "67%"; "0%" when total is not positive.
std::string percent_text(std::int64_t part, std::int64_t total);

// Percent with one truncated decimal: "66.6%"; "0%" (no decimal) when total is not positive.
std::string percent_text_1dp(std::int64_t part, std::int64_t total);

// Whole percent of part in part + rest, a half rounded up; 0 when both are 0. Always 0..100.
std::uint32_t rounded_percent(std::uint32_t part, std::uint32_t rest);

// "▲ 20% vs prev {label}", "▼ 10% vs prev {label}", "even vs prev {label}", or "lifetime" when
// all_time is set. The change is truncated toward zero.
std::string trend_text(std::int64_t current, std::int64_t previous, std::string_view label,
                       bool all_time);

}  // namespace plinthora::format
