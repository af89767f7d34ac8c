/*
 * Checks that profile_card copies the cached profile's names, initial and avatar URL, and turns
 * the millisecond sign-in time into display text. A fixture sets TZ to UTC so the time renders the
 * same on every machine. A sign-in time of zero or below gives an empty text.
 */
#include "format/profile_card.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace plinthora::format {
namespace {

class UtcZone : public ::testing::Test {
protected:
    // setenv alone does not change the zone already loaded; tzset makes the C library read TZ
    // again. The old zone is not restored afterwards.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};

// The Twitch user id has no field in the card, and the card must match the expected value field
// for field.
TEST_F(UtcZone, CopiesTheNamesAndFormatsTheSignInTime) {
    const storage::CachedProfile profile{
        .twitch_user_id = "4711",
        .display = "Streamer",
        .login = "streamer",
        .initial = "S",
        .avatar_url = "https://images.test/a.png",
        .last_sign_in = 1'700'000'000'000,
    };
    const ProfileCard expected{
        .display = "Streamer",
        .login = "streamer",
        .initial = "S",
        .avatar_url = "https://images.test/a.png",
        .signed_in_at = "Nov 14, 2023 \u00B7 10:13 PM",
    };
    EXPECT_EQ(profile_card(profile), expected);
}

TEST_F(UtcZone, NoSignInTimeGivesAnEmptyText) {
    // Zero and a negative time both stand for no sign-in.
    for (const std::int64_t last : {std::int64_t{0}, std::int64_t{-1}}) {
        const storage::CachedProfile profile{.twitch_user_id = "1",
                                             .display = "a",
                                             .login = "a",
                                             .initial = "A",
                                             .avatar_url = "",
                                             .last_sign_in = last};
        EXPECT_EQ(profile_card(profile).signed_in_at, "") << last;
    }
}

}  // namespace
}  // namespace plinthora::format
