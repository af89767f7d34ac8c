// The sign-in completion step: what it stores, the session it builds, and the signing secret it
// drops when another Twitch user signs in. Real files in a temporary folder, credentials in
// memory.
#include "hooks/login/login.hpp"

#include "format/times.hpp"
#include "reactive/clock.hpp"
#include "storage/records.hpp"
#include "support/memory_credential_store.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace plinthora::hooks::login {
namespace {

// The virtual clock starts at this value, and the tests expect it back in two places: as the
// cached profile's last_sign_in, and as the base of access_expires_at, which adds expires_in times
// 1000.
constexpr std::int64_t now = 1'765'000'000'000;

// Only the user id, the display name and the Twitch lifetime vary between tests. Every other field
// is fixed so that the expected profile and session can spell it out. The default lifetime of
// 14'400 gives an access expiry of now + 14'400'000.
ebs_client::AuthResponse reply_for(std::string user_id, std::string display_name,
                                   std::int64_t expires_in = 14'400) {
    ebs_client::AuthResponse reply;
    reply.session = {.token = "session-1", .expires_at = 1'900'000'000'000};
    reply.twitch = {.access_token = "access-1",
                    .refresh_token = "refresh-1",
                    .expires_in = expires_in,
                    .scope = {"user:write:chat"}};
    reply.user = {.id = std::move(user_id),
                  .login = "kaya",
                  .display_name = std::move(display_name),
                  .profile_image_url = "https://img.test/kaya.png",
                  .broadcaster_type = "partner"};
    return reply;
}

TEST(ProfileInitial, TakesTheFirstCharacterAndUpperCasesOnlyAsciiLetters) {
    struct Case {
        std::string name;
        std::string initial;
    };
    // Only the first code point is taken, and only ASCII letters are upper-cased: "é" and "ß" come
    // back unchanged. An empty name gives an empty initial. The "\xff" literal is split from "abc"
    // because a hex escape would otherwise swallow the following letters a, b and c.
    const std::vector<Case> cases = {
        {"bob", "B"},
        {"Bob", "B"},
        {"éclair", "é"},
        {"ßa", "ß"},
        {"1abc", "1"},
        {"", ""},
        {"z", "Z"},
        {"🦊fox", "🦊"},
        {"\xff"
         "abc",
         "\xEF\xBF\xBD"},  // a stray byte reads as U+FFFD
        {"<b>", "<"},
    };
    // Streaming the name makes a failure report which case broke.
    for (const Case& c : cases) EXPECT_EQ(profile_initial(c.name), c.initial) << c.name;
}

// Each test gets a fresh temporary folder and an in-memory credential store. The session starts
// empty and the screen starts on a fresh login.
class CompleteSignIn : public ::testing::Test {
protected:
    // A new Services is built on each call, but every one shares the same clock, folder and
    // credential store. That is why a Storage from a later call reads what complete_sign_in wrote
    // through an earlier one.
    shared::Services services() {
        return shared::Services{
            .clock = &clock_,
            .storage = storage::Storage(storage::Location{app_data_.path()}, credentials_),
            .settings = {},
            .open_uri = {},
        };
    }
    // Reads the memory store's map directly rather than through Storage, so tests check the raw
    // key names. It returns nullopt when the key was never stored or was removed.
    std::optional<std::string> secret(std::string_view user) const {
        const auto found = credentials_->entries.find(user);
        if (found == credentials_->entries.end()) return std::nullopt;
        return found->second;
    }

    reactive::VirtualClock clock_{now};
    testing::TempFolder app_data_;
    std::shared_ptr<testing::MemoryCredentialStore> credentials_ =
        std::make_shared<testing::MemoryCredentialStore>();
    context::login::SessionValue session_{std::nullopt};
    reactive::Signal<AppScreen> screen_{AppScreen{ScreenLogin{LoginState{LoginFresh{}}}}};
};

TEST_F(CompleteSignIn, StoresTheTokenAndProfileThenSetsTheSessionAndDashboard) {
    complete_sign_in(session_, screen_, reply_for("424242", "éclair"), services());

    EXPECT_EQ(secret("twitch_refresh_token"), "refresh-1");
    // The initial comes from profile_initial ("éclair" gives "é"). last_sign_in is the virtual
    // clock's time, not the system's.
    EXPECT_EQ(services().storage.read_cached_profile(),
              (storage::CachedProfile{.twitch_user_id = "424242",
                                      .display = "éclair",
                                      .login = "kaya",
                                      .initial = "é",
                                      .avatar_url = "https://img.test/kaya.png",
                                      .last_sign_in = now}));
    const Session expected{
        .twitch_user_id = "424242",
        .session_token = "session-1",
        .access_token = "access-1",
        .profile = {.display = "éclair",
                    .login = "kaya",
                    .initial = "é",
                    .avatar_url = "https://img.test/kaya.png",
                    .signed_in_at = format::format_datetime(now)},
        .session_expires_at = 1'900'000'000'000,
        .access_expires_at = now + 14'400'000,
    };
    EXPECT_EQ(session_.peek(), std::optional<Session>(expected));
    // The expected value also goes through format_datetime, so equality alone would still pass if
    // both produced empty text.
    EXPECT_FALSE(session_.peek()->profile.signed_in_at.empty());
    EXPECT_EQ(screen_.peek(), AppScreen{ScreenDashboard{}});
}

TEST_F(CompleteSignIn, AbsurdLifetimesSaturateInsteadOfOverflowing) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    // Worked cases: max seconds times 1000 overflows and is clamped to max. max / 1000 times 1000
    // plus now would pass max, so it is also clamped. min times 1000 clamps to min, and adding the
    // positive now to min no longer overflows. A negative lifetime is not raised to zero: -1 gives
    // now - 1000. Each pass overwrites the session left by the previous one.
    for (const auto& [expires_in, expected] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {max, max}, {max / 1000, max}, {min, now + min}, {0, now}, {-1, now - 1000}}) {
        complete_sign_in(session_, screen_, reply_for("1", "a", expires_in), services());
        EXPECT_EQ(session_.peek()->access_expires_at, expected) << expires_in;
    }
}

// The signing secret belongs to the channel it was paired for: kept for the same user, dropped
// for another one or when no saved profile says whose it is.
TEST_F(CompleteSignIn, DropsTheSigningSecretWhenAnotherUserSignsIn) {
    struct Case {
        const char* saved_user;  // null: no saved profile
        bool secret_kept;
    };
    for (const Case& c : {Case{"424242", true}, Case{"111", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.saved_user ? c.saved_user : "(no profile)");
        const auto storage = services().storage;
        // Clearing first keeps the previous case's profile and secret from deciding this case.
        storage.clear_stored_account();
        if (c.saved_user) {
            storage.save_cached_profile({.twitch_user_id = c.saved_user,
                                         .display = "Old",
                                         .login = "old",
                                         .initial = "O",
                                         .avatar_url = "",
                                         .last_sign_in = 1});
        }
        // The ingest secret and an older refresh token are stored before sign-in. Only the
        // secret's survival depends on the saved user; the refresh token is replaced in every
        // case.
        storage.store_ingest_secret("00ff00ff");
        storage.store_refresh_token("old-refresh");

        complete_sign_in(session_, screen_, reply_for("424242", "New"), services());

        EXPECT_EQ(secret("ingest_secret").has_value(), c.secret_kept);
        EXPECT_EQ(secret("twitch_refresh_token"), "refresh-1");
        // The new user's profile replaces the old one, or appears where none was saved.
        ASSERT_TRUE(storage.read_cached_profile());
        EXPECT_EQ(storage.read_cached_profile()->twitch_user_id, "424242");
        EXPECT_EQ(storage.read_cached_profile()->display, "New");
    }
}

}  // namespace
}  // namespace plinthora::hooks::login
