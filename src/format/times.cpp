/*
 * Formats game clocks, relative day counts and local dates. local_time converts Unix milliseconds
 * with the reentrant localtime_r and rejects instants it cannot represent. format_date and
 * format_datetime both build on local_time through append_date. Month names come from a fixed
 * English table, not from the locale.
 */
#include "format/times.hpp"

#include <time.h>

#include <array>
#include <optional>
#include <string_view>

namespace plinthora::format {
namespace {

constexpr std::int64_t ms_per_day = 86'400'000;

constexpr std::array<std::string_view, 12> month_names = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec",
};

// The local calendar time of a positive Unix-millisecond instant, if the system can represent it.
std::optional<struct tm> local_time(std::int64_t time_ms) {
    if (time_ms <= 0) return std::nullopt;
    const std::int64_t seconds = time_ms / 1000;
    const auto t = static_cast<time_t>(seconds);
    // The round-trip through time_t rejects seconds that a narrower time_t would truncate.
    if (static_cast<std::int64_t>(t) != seconds) return std::nullopt;
    struct tm local {};
    if (localtime_r(&t, &local) == nullptr) return std::nullopt;
    // Guards the month before it indexes the twelve-entry month_names table.
    if (local.tm_mon < 0 || local.tm_mon > 11) return std::nullopt;
    return local;
}

void append_date(std::string& out, const struct tm& local) {
    out.append(month_names[static_cast<std::size_t>(local.tm_mon)]);
    out.push_back(' ');
    out.append(std::to_string(local.tm_mday));
    out.append(", ");
    // tm_year counts from 1900; it is widened before adding, so 123 gives "2023".
    out.append(std::to_string(std::int64_t{local.tm_year} + 1900));
}

void append_two_digits(std::string& out, int value) {
    // Only the last two digits are written, each in 0..9.
    out.push_back(static_cast<char>('0' + value / 10 % 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

std::string clock_text(std::uint32_t seconds) {
    std::string out = std::to_string(seconds / 60);
    out.push_back(':');
    // seconds % 60 is below 60, so two digits are exact: 3725 gives 62 minutes and 5 seconds,
    // "62:05".
    append_two_digits(out, static_cast<int>(seconds % 60));
    return out;
}

std::string days_ago_text(std::int64_t then_ms, std::int64_t now_ms) {
    // The difference of two 64-bit times needs 65 bits; a time after now is today.
    const std::uint64_t difference =
        now_ms > then_ms ? static_cast<std::uint64_t>(now_ms) - static_cast<std::uint64_t>(then_ms)
                         : 0;
    // Whole days, truncated: 47 hours gives 1, "1 day ago".
    const std::uint64_t days = difference / static_cast<std::uint64_t>(ms_per_day);
    if (days == 0) return "today";
    if (days == 1) return "1 day ago";
    return std::to_string(days) + " days ago";
}

std::string format_date(std::int64_t time_ms) {
    const auto local = local_time(time_ms);
    if (!local) return {};
    std::string out;
    append_date(out, *local);
    return out;
}

std::string format_datetime(std::int64_t time_ms) {
    const auto local = local_time(time_ms);
    if (!local) return {};
    std::string out;
    append_date(out, *local);
    out.append(" \u00B7 ");
    // Hours 0 and 12 both show as 12: hour 0 gives "12:05 AM", and 13 gives "1:05 PM".
    const int hour = local->tm_hour % 12 == 0 ? 12 : local->tm_hour % 12;
    out.append(std::to_string(hour));
    out.push_back(':');
    append_two_digits(out, local->tm_min);
    out.append(local->tm_hour < 12 ? " AM" : " PM");
    return out;
}

}  // namespace plinthora::format
