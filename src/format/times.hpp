// Display texts of times: the game clock, relative days and dates in the local time zone. Month
// names and AM/PM are English whatever the process locale.
#pragma once

#include <cstdint>
#include <string>

namespace plinthora::format {

// "{minutes}:{seconds:02}", minutes unpadded and unbounded: 3725 gives "62:05".
std::string clock_text(std::uint32_t seconds);

// "today", "1 day ago" or "{d} days ago" for the whole days from `then_ms` to `now_ms`; a time
// after now counts as today.
std::string days_ago_text(std::int64_t then_ms, std::int64_t now_ms);

// "Nov 14, 2023" in the local time zone; empty for a time of 0 or before, or one the system
// clock functions cannot represent.
std::string format_date(std::int64_t time_ms);

// "Nov 14, 2023 · 10:13 PM" in the local time zone; empty where `format_date` is.
std::string format_datetime(std::int64_t time_ms);

}  // namespace plinthora::format
