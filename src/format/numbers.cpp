/*
 * Formats 64-bit counts and shares as English text. Products and negations run in 128-bit types.
 * append_digits writes digits from an unsigned magnitude, so the most negative input and large
 * products format without overflow. Every sign is written separately in front of the digits.
 */
#include "format/numbers.hpp"

#include <array>

namespace plinthora::format {
namespace {

// Products of two 64-bit values need up to 71 bits here; both compilers have this type.
__extension__ using Wide = __int128;
__extension__ using UWide = unsigned __int128;

UWide magnitude(Wide n) {
    // Subtracting from zero in the unsigned type gives the magnitude even of the most negative
    // value, where signed negation would overflow.
    return n < 0 ? UWide{0} - static_cast<UWide>(n) : static_cast<UWide>(n);
}

void append_digits(std::string& out, UWide n) {
    // The largest unsigned 128-bit value has 39 decimal digits, so 40 slots suffice; the do-while
    // makes 0 print as "0".
    std::array<char, 40> digits{};
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    while (count > 0) out.push_back(digits[--count]);
}

void append_signed(std::string& out, Wide n) {
    if (n < 0) out.push_back('-');
    append_digits(out, magnitude(n));
}

}  // namespace

std::string thousands(std::int64_t n) {
    std::string digits;
    append_digits(digits, magnitude(n));
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (n < 0) out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit whose count of remaining digits is a multiple of three:
        // for the seven digits of 1234567 that is before the second and fifth, giving "1,234,567".
        if (i != 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

std::string count_label(std::int64_t n, std::string_view singular, std::string_view plural) {
    std::string out = thousands(n);
    out.push_back(' ');
    out.append(n == 1 ? singular : plural);
    return out;
}

std::string compact_count(std::int64_t n) {
    std::string out;
    const auto scaled = [&](std::int64_t unit, char suffix) {
        append_signed(out, n / unit);
        // Truncated tenths: 2,560,000 / 100,000 = 25, and 25 % 10 = 5 gives "2.5M"; 1,999 / 100 =
        // 19 gives "1.9k"; 3,000 gives 0 tenths and prints "3k".
        const std::int64_t tenth = (n / (unit / 10)) % 10;
        if (tenth != 0) {
            out.push_back('.');
            out.push_back(static_cast<char>('0' + tenth));
        }
        out.push_back(suffix);
    };
    // Negative counts fail both tests and print as plain digits.
    if (n >= 1'000'000) {
        scaled(1'000'000, 'M');
    } else if (n >= 1'000) {
        scaled(1'000, 'k');
    } else {
        append_signed(out, n);
    }
    return out;
}

std::string percent_text(std::int64_t part, std::int64_t total) {
    if (total <= 0) return "0%";
    // Adding half the total before integer division rounds halves up: 2 of 3 gives (200 + 1) / 3 =
    // 67.
    const Wide p = (Wide{part} * 100 + total / 2) / total;
    std::string out;
    append_signed(out, p);
    out.push_back('%');
    return out;
}

std::string percent_text_1dp(std::int64_t part, std::int64_t total) {
    if (total <= 0) return "0%";
    // Tenths of a percent, truncated toward zero: 2 of 3 gives 666, printed "66.6%"; -1 of 200
    // gives -5, printed "-0.5%".
    const Wide t = Wide{part} * 1000 / total;
    // A negative share keeps its sign in front ("-0.5%"), never inside the number.
    std::string out;
    if (t < 0) out.push_back('-');
    const UWide m = magnitude(t);
    append_digits(out, m / 10);
    out.push_back('.');
    out.push_back(static_cast<char>('0' + static_cast<int>(m % 10)));
    out.push_back('%');
    return out;
}

std::uint32_t rounded_percent(std::uint32_t part, std::uint32_t rest) {
    // Summed in 64 bits so that part + rest cannot wrap; since part is at most total, the result
    // stays within 0..100.
    const std::uint64_t total = std::uint64_t{part} + rest;
    if (total == 0) return 0;
    return static_cast<std::uint32_t>((std::uint64_t{part} * 100 + total / 2) / total);
}

std::string trend_text(std::int64_t current, std::int64_t previous, std::string_view label,
                       bool all_time) {
    if (all_time) return "lifetime";
    Wide change = 0;
    if (previous > 0) {
        // Percent change truncated toward zero: 12 after 10 gives 20, and 9 after 10 gives -10.
        // With no positive previous value, growth from nothing counts as 100, and anything else
        // stays 0, which prints "even".
        change = (Wide{current} - previous) * 100 / previous;
    } else if (current > 0) {
        change = 100;
    }
    std::string out;
    if (change == 0) {
        out.append("even");
    } else {
        out.append(change > 0 ? "\u25B2 " : "\u25BC ");
        append_digits(out, magnitude(change));
        out.push_back('%');
    }
    out.append(" vs prev ");
    out.append(label);
    return out;
}

}  // namespace plinthora::format
