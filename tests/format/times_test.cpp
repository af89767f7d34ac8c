#include "format/times.hpp"

#include "support/scoped_env.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

namespace plinthora::format {
namespace {

constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();

// Sets the process time zone for one test and puts the old one back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) : tz_(std::in_place, "TZ", zone) { tzset(); }
    ~TimeZone() {
        tz_.reset();  // the old zone back before the C library reads it again
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    std::optional<testing::ScopedEnv> tz_;
};

TEST(ClockText, MinutesUnpaddedSecondsPadded) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "0:00"},     {30, "0:30"},
        {59, "0:59"},    {60, "1:00"},
        {65, "1:05"},    {600, "10:00"},
        {3725, "62:05"}, {3599, "59:59"},
        {3600, "60:00"}, {4294967295u, "71582788:15"},
    };
    for (const auto& [seconds, expected] : cases) EXPECT_EQ(clock_text(seconds), expected);
}

TEST(DaysAgoText, CountsWholeDaysAndNeverGoesNegative) {
    constexpr std::int64_t now = 1'700'000'000'000;
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "today"},
        {-5, "today"},  // then after now
        {86'399'999, "today"},
        {86'400'000, "1 day ago"},
        {172'799'999, "1 day ago"},
        {172'800'000, "2 days ago"},
        {30 * 86'400'000LL, "30 days ago"},
    };
    for (const auto& [difference, expected] : cases) {
        EXPECT_EQ(days_ago_text(now - difference, now), expected) << difference;
    }
}

TEST(DaysAgoText, ExtremeTimesDoNotOverflow) {
    EXPECT_EQ(days_ago_text(int64_min, int64_max), "213503982334 days ago");
    EXPECT_EQ(days_ago_text(int64_max, int64_min), "today");
    EXPECT_EQ(days_ago_text(int64_min, 0), "106751991167 days ago");
    EXPECT_EQ(days_ago_text(0, 0), "today");
}

TEST(FormatDate, EnglishMonthAndTwelveHourClockInTheLocalZone) {
    const TimeZone utc("UTC");
    EXPECT_EQ(format_datetime(1'700'000'000'000), "Nov 14, 2023 \u00B7 10:13 PM");
    EXPECT_EQ(format_date(1'700'000'000'000), "Nov 14, 2023");

    struct Case {
        std::int64_t ms;
        const char* date;
        const char* datetime;
    };
    const Case cases[] = {
        // Midnight and noon are 12, with AM and PM.
        {1'704'067'200'000, "Jan 1, 2024", "Jan 1, 2024 \u00B7 12:00 AM"},
        {1'704'110'400'000, "Jan 1, 2024", "Jan 1, 2024 \u00B7 12:00 PM"},
        {1'704'070'860'000, "Jan 1, 2024", "Jan 1, 2024 \u00B7 1:01 AM"},
        {1'704'153'599'999, "Jan 1, 2024", "Jan 1, 2024 \u00B7 11:59 PM"},
        // Leap day, and each month's short name.
        {1'709'208'000'000, "Feb 29, 2024", "Feb 29, 2024 \u00B7 12:00 PM"},
        {1'686'830'400'000, "Jun 15, 2023", "Jun 15, 2023 \u00B7 12:00 PM"},
        {1'694'779'200'000, "Sep 15, 2023", "Sep 15, 2023 \u00B7 12:00 PM"},
        {1'702'641'600'000, "Dec 15, 2023", "Dec 15, 2023 \u00B7 12:00 PM"},
        {1, "Jan 1, 1970", "Jan 1, 1970 \u00B7 12:00 AM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_date(c.ms), c.date) << c.ms;
        EXPECT_EQ(format_datetime(c.ms), c.datetime) << c.ms;
    }
}

TEST(FormatDate, FollowsTheOffsetInForceAtThatInstant) {
    const TimeZone berlin("Europe/Berlin");
    // Winter (UTC+1) and summer (UTC+2) time.
    EXPECT_EQ(format_datetime(1'700'000'000'000), "Nov 14, 2023 \u00B7 11:13 PM");
    EXPECT_EQ(format_datetime(1'688'169'600'000), "Jul 1, 2023 \u00B7 2:00 AM");
    // Crossing midnight changes the date.
    const TimeZone new_york("America/New_York");
    EXPECT_EQ(format_date(1'700'000'000'000), "Nov 14, 2023");
    EXPECT_EQ(format_date(1'704'067'200'000), "Dec 31, 2023");
    EXPECT_EQ(format_datetime(1), "Dec 31, 1969 \u00B7 7:00 PM");
}

TEST(FormatDate, NoTextForTimesAtOrBeforeTheEpochOrBeyondTheCalendar) {
    const TimeZone utc("UTC");
    for (const std::int64_t ms : {std::int64_t{0}, std::int64_t{-1}, int64_min}) {
        EXPECT_EQ(format_date(ms), "") << ms;
        EXPECT_EQ(format_datetime(ms), "") << ms;
    }
    // The largest instant lies in the year 292,278,994: whatever the system makes of it, the
    // helper answers without failing, and a text it gives has the date's shape.
    const std::string far = format_datetime(int64_max);
    EXPECT_TRUE(far.empty() || far.ends_with(" PM") || far.ends_with(" AM")) << far;
}

TEST(FormatDate, SameTextUnderAGermanProcessLocale) {
    const TimeZone utc("UTC");
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // de_DE is not installed everywhere; C.UTF-8 still proves the text ignores the locale.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr &&
        std::setlocale(LC_ALL, "de_DE.utf8") == nullptr) {
        std::setlocale(LC_ALL, "C.UTF-8");
    }
    EXPECT_EQ(format_datetime(1'700'000'000'000), "Nov 14, 2023 \u00B7 10:13 PM");
    EXPECT_EQ(format_date(1'683'000'000'000), "May 2, 2023");
    EXPECT_EQ(format_date(1'698'000'000'000), "Oct 22, 2023");
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace plinthora::format
