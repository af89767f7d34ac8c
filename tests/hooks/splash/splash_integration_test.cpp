// The start-up checks: the real task on virtual time against the loopback Twitch identity
// service and backend, asserting the splash values, the two links and the screen pause by pause.
#include "desktop_app/splash.hpp"
#include "fakes/fake_backend.hpp"
#include "fakes/fake_twitch_auth.hpp"
#include "fakes/tls.hpp"
#include "format/profile_card.hpp"
#include "hooks/splash/splash.hpp"
#include "reactive/clock.hpp"
#include "reactive/runtime.hpp"
#include "storage/records.hpp"
#include "support/main_loop.hpp"
#include "support/memory_credential_store.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace plinthora {

// Google Test finds this overload by argument-dependent lookup and uses it to print a SplashStep
// in a failed comparison, writing kind and check as their numeric values.
void PrintTo(const SplashStep& step, std::ostream* out) {
    *out << "{kind " << static_cast<int>(step.kind) << ", check " << static_cast<int>(step.check)
         << "}";
}

namespace hooks::splash {
namespace {

using fakes::Reply;
using Kind = SplashStepKind;

// Starting reading of the virtual clock; the tests compare only elapsed times, and the first test
// expects monotonic_ms() to read 3000 after 3000 ms have passed, so the monotonic count starts at
// zero rather than at this value.
constexpr std::int64_t start_ms = 1'765'000'000'000;

// The tests expect the check field to matter only for Retrying and Failed: every other kind,
// CheckingServer and ServerOk included, is compared with the default Twitch value.
SplashStep step_of(Kind kind, SplashCheck check = SplashCheck::Twitch) {
    return SplashStep{kind, check};
}

// The sign-in screen with no saved profile, where every passing run without a readable profile
// ends.
AppScreen fresh() {
    return AppScreen{ScreenLogin{LoginState{LoginFresh{}}}};
}

// Runs the real splash task against a loopback Twitch identity fake and a fake backend, with the
// clock moved by hand and the task's outputs kept as fields the tests read.
class SplashTask : public ::testing::Test {
protected:
    // Builds the task's dependencies anew on each call: the Twitch identity origin points at the
    // loopback fake, storage works under the temporary folder with in-memory credentials, and no
    // URI opener is given; the backend address reaches the task through the PL_WORKER_URL variable
    // instead.
    shared::Services services() {
        platform::BuildSettings settings;
        settings.twitch_id_origin = twitch_.origin();
        return shared::Services{
            .clock = &clock_,
            .storage = storage::Storage(storage::Location{app_data_.path()}, credentials_),
            .settings = std::move(settings),
            .open_uri = {},
        };
    }

    // A new channel and a new ended flag per call let the profile test start the task many times
    // on one fixture: retry_ then reaches only the newest task, and an older task, holding its own
    // flag, cannot mark the new one ended.
    void start() {
        auto [tx, rx] = reactive::channel<SplashCommand>();
        retry_ = tx;
        ended_ = std::make_shared<bool>(false);
        reactive::spawn(
            watched(splash_task(values_, links_, screen_, std::move(rx), services()), ended_));
        settle();
    }
    // Waits until the task pauses on the clock (its checks run in real time) or has ended.
    void settle() {
        // Waits in real time, not virtual: the checks do actual loopback I/O, so the clock may
        // only be moved once the task has parked on a timer; ten seconds bounds a task stuck
        // outside any timer.
        ASSERT_TRUE(testing::wait_for([&] { return clock_.pending_timers() > 0 || *ended_; },
                                      std::chrono::seconds(10)))
            << "the task neither paused nor ended";
    }
    // Moves virtual time on; tasks woken run up to their next pause or request at once.
    void advance(std::int64_t ms) { clock_.advance(ms); }
    // Used when the advance starts a check, so the next expectation sees that check's outcome.
    void advance_and_settle(std::int64_t ms) {
        advance(ms);
        settle();
    }
    bool ended() const { return *ended_; }
    // Awaits the splash task and only then sets the flag, so ended() turns true once the task has
    // returned.
    static reactive::Task<void> watched(reactive::Task<void> task, std::shared_ptr<bool> ended) {
        co_await std::move(task);
        *ended = true;
    }

    // Writes the text byte for byte as the saved profile under app data; binary mode keeps any
    // line ending untranslated, and the folder is created first since the previous case may have
    // removed it.
    void write_profile(const std::string& text) {
        const auto folder = app_data_.path() / "Plinthora";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "profile.json", std::ios::binary) << text;
    }

    // Runs the countdown after a failed attempt to its end: 6 down to 0, one a second.
    void full_countdown() {
        EXPECT_EQ(values_.countdown.peek(), 6u);
        // Five one-second steps take it from 6 to 1 and the sixth brings it to 0, when the next
        // attempt starts, so one call spans 6000 ms.
        for (std::uint32_t left = 5; left > 0; --left) {
            advance(1000);
            EXPECT_EQ(values_.countdown.peek(), left);
        }
        advance(1000);
        EXPECT_EQ(values_.countdown.peek(), 0u);
    }

    reactive::VirtualClock clock_{start_ms};
    reactive::Runtime runtime_;
    fakes::FakeTwitchAuth twitch_{fakes::FakeTwitchAuth::Transport::Http};
    fakes::FakeBackend backend_;
    // Members are built in declaration order, so backend_ already exists and has its address when
    // this variable is set.
    testing::ScopedEnv worker_url_{"PL_WORKER_URL", backend_.base_url().c_str()};
    testing::TempFolder app_data_;
    // Handed to every Storage that services() builds, so all tasks started on one fixture share
    // these credentials.
    std::shared_ptr<testing::MemoryCredentialStore> credentials_ =
        std::make_shared<testing::MemoryCredentialStore>();
    // The three outputs the task writes: the splash values, the link statuses, and the current
    // screen, which starts on the splash.
    SplashValues values_;
    context::titlebar::TitleBarStatus links_;
    reactive::Signal<AppScreen> screen_{AppScreen{ScreenSplash{}}};
    reactive::Sender<SplashCommand> retry_;
    std::shared_ptr<bool> ended_ = std::make_shared<bool>(false);
};

// Traces a clean start: the Twitch check at 300 ms, the server check at 1000 ms, Ready at 1800 ms
// and the sign-in screen at 3000 ms, that is 300 + 700 + 800 + 1200.
TEST_F(SplashTask, BothAnswerAndTheSignInScreenFollowsThreeSecondsAfterStart) {
    start();
    EXPECT_EQ(values_.step.peek(), step_of(Kind::Idle));
    EXPECT_EQ(links_.twitch.peek(), LinkStatus::Offline);
    EXPECT_EQ(links_.server.peek(), LinkStatus::Offline);

    // Nothing happens before the first 300 ms pause ends, and the attempt counter starts at 1, not
    // 0.
    advance(300);
    EXPECT_EQ(values_.step.peek(), step_of(Kind::CheckingTwitch));
    EXPECT_EQ(links_.twitch.peek(), LinkStatus::Retrying);
    EXPECT_EQ(values_.attempt.peek(), 1u);
    settle();
    EXPECT_EQ(values_.step.peek(), step_of(Kind::TwitchOk));
    EXPECT_EQ(links_.twitch.peek(), LinkStatus::Online);
    EXPECT_EQ(links_.server.peek(), LinkStatus::Offline);

    // 699 then 1 pins the server check to exactly 1000 ms on the clock, 700 ms after the Twitch
    // check began.
    advance(699);
    EXPECT_EQ(values_.step.peek(), step_of(Kind::TwitchOk));
    advance(1);
    EXPECT_EQ(values_.step.peek(), step_of(Kind::CheckingServer));
    EXPECT_EQ(links_.server.peek(), LinkStatus::Retrying);
    settle();
    EXPECT_EQ(values_.step.peek(), step_of(Kind::ServerOk));
    EXPECT_EQ(links_.server.peek(), LinkStatus::Retrying);  // Online only once both are ready

    // Ready comes 800 ms after the server check began, and only now does the server link turn
    // Online.
    advance(800);
    EXPECT_EQ(values_.step.peek(), step_of(Kind::Ready));
    EXPECT_EQ(links_.twitch.peek(), LinkStatus::Online);
    EXPECT_EQ(links_.server.peek(), LinkStatus::Online);
    // The screen changes exactly 1200 ms after Ready, not a millisecond sooner.
    advance(1199);
    EXPECT_EQ(screen_.peek(), AppScreen{ScreenSplash{}});
    advance(1);
    EXPECT_EQ(screen_.peek(), fresh());
    EXPECT_EQ(clock_.monotonic_ms(), 3000);
    EXPECT_TRUE(ended());

    // Each check sent exactly one request, and the health request carries no Authorization header.
    EXPECT_EQ(twitch_.openid_requests(), 1u);
    const auto health = backend_.requests_to("/v1/health");
    ASSERT_EQ(health.size(), 1u);
    EXPECT_EQ(health[0].method, "GET");
    EXPECT_FALSE(health[0].has_header("Authorization"));

    // A Retry once the sign-in screen is shown goes nowhere.
    on_splash_retry(retry_);
    // Ten seconds would cover any countdown or 150 ms look, yet step and screen stay put, since
    // the task has already returned.
    advance(10'000);
    EXPECT_EQ(screen_.peek(), fresh());
    EXPECT_EQ(values_.step.peek(), step_of(Kind::Ready));
}

// The saved profile picks the sign-in view; one that does not read as a profile is no profile.
TEST_F(SplashTask, TheSavedProfileChoosesTheSignInView) {
    // file is the profile text to write, null for no file; returning says whether the
    // returning-user view should follow.
    struct Case {
        const char* file;
        bool returning;
    };
    // Markup in display and initial shows that the values reach the card as read, whatever they
    // contain.
    const storage::CachedProfile saved{.twitch_user_id = "77",
                                       .display = "<b>Kaya</b>",
                                       .login = "kaya",
                                       .initial = "<",
                                       .avatar_url = "https://img.test/a.png",
                                       .last_sign_in = 1'700'000'000'000};
    const std::string good = storage::write_cached_profile_json(saved);
    // Only a complete profile counts: the writer's own output and a four-element array pass, while
    // a missing initial, text that is not JSON, unreadable bytes, an empty file and a repeated key
    // all give the fresh view.
    const Case cases[] = {
        {nullptr, false},
        {good.c_str(), true},
        {R"(["77","Kaya","kaya","K"])", true},
        {R"({"twitch_user_id":"77","display":"Kaya","login":"kaya"})", false},  // no initial
        {"{not json", false},
        {"\xff\xfe{}", false},
        {"", false},
        {R"({"twitch_user_id":"77","twitch_user_id":"78","display":"K","login":"k","initial":"K"})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "(no file)");
        // Clears the previous case's file so that the no-file case really has none.
        std::filesystem::remove_all(app_data_.path() / "Plinthora");
        if (c.file) write_profile(c.file);
        // Resets the screen the previous run changed, so each run starts on the splash.
        screen_.set(AppScreen{ScreenSplash{}});
        start();
        // Through both checks, then 800 + 1200 to Ready and the screen change in one step, which
        // one advance can cover because woken tasks run to their next pause at once.
        advance_and_settle(300);
        advance_and_settle(700);
        advance(800 + 1200);
        ASSERT_TRUE(ended());
        if (!c.returning) {
            EXPECT_EQ(screen_.peek(), fresh());
            continue;
        }
        const auto* login = std::get_if<ScreenLogin>(&screen_.peek());
        ASSERT_NE(login, nullptr);
        const auto* returning = std::get_if<LoginReturning>(&login->state);
        ASSERT_NE(returning, nullptr);
        // The expected card comes from the same reader and card builder, so this checks the chosen
        // view and that the parsed profile reaches it, not the parsing itself.
        const auto profile = storage::read_cached_profile_json(c.file);
        ASSERT_TRUE(profile);
        EXPECT_EQ(returning->card, format::profile_card(profile.value()));
    }
}

// Six attempts with five six-second countdowns between them, then Failed with no further attempt
// until a retry.
TEST_F(SplashTask, TwitchDownRunsSixAttemptsThenWaitsForARetry) {
    twitch_.set_openid_status(503);
    start();
    advance(300);
    for (std::uint32_t attempt = 1; attempt <= 5; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(values_.step.peek(), step_of(Kind::CheckingTwitch));
        EXPECT_EQ(values_.attempt.peek(), attempt);
        EXPECT_EQ(links_.twitch.peek(), LinkStatus::Retrying);
        settle();
        EXPECT_EQ(values_.step.peek(), step_of(Kind::Retrying, SplashCheck::Twitch));
        full_countdown();
    }
    // The sixth attempt starts 30 s after the first.
    EXPECT_EQ(clock_.monotonic_ms(), 300 + 5 * 6000);
    EXPECT_EQ(values_.attempt.peek(), 6u);
    settle();
    EXPECT_EQ(values_.step.peek(), step_of(Kind::Failed, SplashCheck::Twitch));
    // After the sixth failure both links read Offline, the server one never having been tried.
    EXPECT_EQ(links_.twitch.peek(), LinkStatus::Offline);
    EXPECT_EQ(links_.server.peek(), LinkStatus::Offline);
    EXPECT_EQ(values_.countdown.peek(), 0u);

    // No restart of its own, and the server is never asked while Twitch fails.
    advance(600'000);
    EXPECT_EQ(values_.step.peek(), step_of(Kind::Failed, SplashCheck::Twitch));
    // Ten minutes on, still six requests: the task never restarts by itself.
    EXPECT_EQ(twitch_.openid_requests(), 6u);
    EXPECT_TRUE(backend_.requests_to("/v1/health").empty());

    // A retry starts a new series within 150 ms.
    twitch_.set_openid_status(200);
    on_splash_retry(retry_);
    // The retry is noticed at the next 150 ms look: at 149 ms nothing has moved, at 150 attempt 1
    // of a fresh series starts.
    advance(149);
    EXPECT_EQ(values_.step.peek(), step_of(Kind::Failed, SplashCheck::Twitch));
    advance(1);
    EXPECT_EQ(values_.step.peek(), step_of(Kind::CheckingTwitch));
    EXPECT_EQ(values_.attempt.peek(), 1u);
    EXPECT_EQ(links_.twitch.peek(), LinkStatus::Retrying);
    settle();
    EXPECT_EQ(values_.step.peek(), step_of(Kind::TwitchOk));
    // 700 ms to the server check, then 2000 ms for the 800 ms to Ready and the 1200 ms to the
    // screen.
    advance_and_settle(700);
    advance(2000);
    EXPECT_EQ(screen_.peek(), fresh());
}

// Once the server series has failed, the panel's seconds-since-last-attempt value grows on its own
// and restarts when a retried series fails again.
TEST_F(SplashTask, TheFailurePanelCountsTheSecondsSinceTheLastAttemptWhileShown) {
    // The test expects every health request to fail, so all six server attempts fail while Twitch
    // passes.
    backend_.script("/v1/health", {503});
    start();
    advance_and_settle(300);
    advance_and_settle(700);
    // Settle and countdown for attempts 1 to 5; the settle after the loop lets the sixth finish.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        settle();
        full_countdown();
    }
    settle();
    ASSERT_EQ(values_.step.peek(), step_of(Kind::Failed, SplashCheck::Server));
    // Renders the splash view from the current values and keeps only the last-attempt text, so the
    // language chooses the wording around the same number.
    const auto panel = [&](Language language) {
        return desktop_app::splash_view(values_.step.peek(), values_.countdown.peek(),
                                        values_.attempt.peek(), values_.last_attempt_seconds.peek(),
                                        language)
            .error_last_attempt;
    };
    EXPECT_EQ(panel(Language::En), "0s ago");

    // The panel looks every 150 ms and moves on at each whole second.
    advance(900);
    // Looks fall at 150, 300 and so on up to 900 ms after the failure, all under a second, so the
    // count stays 0; the look at 1050 ms reads 1.
    EXPECT_EQ(values_.last_attempt_seconds.peek(), 0u);
    advance(150);
    EXPECT_EQ(values_.last_attempt_seconds.peek(), 1u);
    advance(6000);  // the look at 7.05 s
    EXPECT_EQ(values_.last_attempt_seconds.peek(), 7u);
    EXPECT_EQ(panel(Language::En), "7s ago");
    EXPECT_EQ(panel(Language::De), "vor 7s");
    // 7050 + 600000 = 607050 ms since the failure, read as 607 whole seconds.
    advance(600'000);
    EXPECT_EQ(panel(Language::It), "607s fa");

    // A retry that fails again starts from the new attempt's end.
    on_splash_retry(retry_);
    // As with Twitch, a retry from Failed starts at the next 150 ms look, and it resumes at the
    // check that failed, here the server one.
    advance(150);
    ASSERT_EQ(values_.step.peek(), step_of(Kind::CheckingServer));
    for (int attempt = 1; attempt <= 5; ++attempt) {
        settle();
        full_countdown();
    }
    settle();
    ASSERT_EQ(values_.step.peek(), step_of(Kind::Failed, SplashCheck::Server));
    EXPECT_EQ(panel(Language::Fr), "il y a 0s");
    // 3000 ms is a whole number of 150 ms looks, so the look at exactly 3 s reads 3.
    advance(3000);
    EXPECT_EQ(panel(Language::Fr), "il y a 3s");
}

TEST_F(SplashTask, ARetryCutsTheCountdownShortAndWaitsWhileACheckRuns) {
    twitch_.set_openid_status(500);
    start();
    // The first attempt fails at 300 ms and the countdown begins at 6.
    advance_and_settle(300);
    EXPECT_EQ(values_.countdown.peek(), 6u);
    // At 2300 ms two seconds have passed, leaving 4.
    advance(2000);
    EXPECT_EQ(values_.countdown.peek(), 4u);
    // A retry during the countdown is taken at its next whole second, not at once: at 3299 ms the
    // task still counts down, at 3300 attempt 2 starts.
    on_splash_retry(retry_);
    advance(999);
    EXPECT_EQ(values_.step.peek(), step_of(Kind::Retrying, SplashCheck::Twitch));
    advance(1);
    EXPECT_EQ(values_.step.peek(), step_of(Kind::CheckingTwitch));
    EXPECT_EQ(values_.attempt.peek(), 2u);
    EXPECT_EQ(values_.countdown.peek(), 4u);  // kept, not reset

    // Sent while the check runs: taken by the next countdown's first look.
    on_splash_retry(retry_);
    settle();
    // Attempt 2 fails and the countdown resets to 6; the queued retry cuts it after one second, so
    // attempt 3 begins at 4300 ms with the countdown still at 6.
    EXPECT_EQ(values_.countdown.peek(), 6u);
    advance(1000);
    EXPECT_EQ(values_.step.peek(), step_of(Kind::CheckingTwitch));
    EXPECT_EQ(values_.attempt.peek(), 3u);
    EXPECT_EQ(values_.countdown.peek(), 6u);
    settle();
    // Three attempts, three requests: the queued retry was neither lost nor doubled.
    EXPECT_EQ(twitch_.openid_requests(), 3u);
}

TEST_F(SplashTask, BackendDownRunsTheServerSeriesWithTwitchOnline) {
    // The body plays no part; the 503 alone fails each attempt.
    backend_.script("/v1/health", Reply{.status = 503, .body = R"({"status":"down"})"});
    start();
    advance_and_settle(300);
    advance(700);
    for (std::uint32_t attempt = 1; attempt <= 5; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(values_.step.peek(), step_of(Kind::CheckingServer));
        EXPECT_EQ(values_.attempt.peek(), attempt);
        EXPECT_EQ(links_.server.peek(), LinkStatus::Retrying);
        settle();
        EXPECT_EQ(values_.step.peek(), step_of(Kind::Retrying, SplashCheck::Server));
        // The Twitch link stays Online all through the server series.
        EXPECT_EQ(links_.twitch.peek(), LinkStatus::Online);
        full_countdown();
    }
    settle();
    EXPECT_EQ(values_.step.peek(), step_of(Kind::Failed, SplashCheck::Server));
    EXPECT_EQ(links_.server.peek(), LinkStatus::Offline);
    EXPECT_EQ(links_.twitch.peek(), LinkStatus::Online);
    EXPECT_EQ(values_.countdown.peek(), 0u);
    // Six health requests but one Twitch request: failing server attempts never re-run the Twitch
    // check.
    EXPECT_EQ(backend_.requests_to("/v1/health").size(), 6u);
    EXPECT_EQ(twitch_.openid_requests(), 1u);

    // Rescripted before the retry, so attempt 1 of the new series passes.
    backend_.script("/v1/health", Reply{.status = 200});
    on_splash_retry(retry_);
    advance(150);
    EXPECT_EQ(values_.attempt.peek(), 1u);
    settle();
    EXPECT_EQ(values_.step.peek(), step_of(Kind::ServerOk));
    // 2000 ms covers 800 to Ready and 1200 to the screen, and the server link turns Online with
    // Ready.
    advance(2000);
    EXPECT_EQ(screen_.peek(), fresh());
    EXPECT_EQ(links_.server.peek(), LinkStatus::Online);
}

// Only the status counts: the body is never read, and a reply that is no HTTP reply, a closed
// connection or one later than the time-out is a failed attempt.
TEST(SplashChecks, AnyTwoHundredStatusPassesAndEverythingElseFails) {
    reactive::Runtime runtime;
    fakes::FakeBackend backend;
    struct Case {
        const char* name;
        Reply reply;
        bool reachable;
        // When set, the case runs twitch_check against the backend on openid_path instead of
        // server_check on the health path.
        bool twitch = false;  // the Twitch check, with the backend standing in for Twitch
    };
    // Statuses 200 to 299 pass whatever the body, 300 and above fail even with a body reading ok,
    // and the 3500 ms delay is past the server check's time-out but within the Twitch check's 4 s.
    const Case cases[] = {
        {"200 html", Reply{.status = 200, .body = "<html><script>x</script>"}, true},
        {"204", Reply{.status = 204}, true},
        {"299", Reply{.status = 299, .body = "\xff\x00\xfe"}, true},
        {"300", Reply{.status = 300}, false},
        {"404", Reply{.status = 404, .body = R"({"status":"ok"})"}, false},
        {"503", Reply{.status = 503}, false},
        {"garbage", Reply{.raw = "NOT HTTP AT ALL\r\n\r\n"}, false},
        {"dropped", Reply{.drop = true}, false},
        {"late", Reply{.status = 200, .delay = std::chrono::milliseconds(3500)}, false},
        // Twitch gets 4 seconds: the backend's late reply is in time for it, a later one is not.
        {"twitch in time", Reply{.status = 200, .delay = std::chrono::milliseconds(3500)}, true,
         true},
        {"twitch late", Reply{.status = 200, .delay = std::chrono::milliseconds(4500)}, false,
         true},
    };
    // Each case rescripts only the path its check asks for; run_task gives up after 10 s, so an
    // empty result would mean the check never ended.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.script(c.twitch ? std::string(openid_path) : "/v1/health", c.reply);
        auto check = c.twitch ? twitch_check(backend.base_url()) : server_check(backend.base_url());
        EXPECT_EQ(testing::run_task(std::move(check), std::chrono::seconds(10)),
                  std::optional<bool>(c.reachable));
    }
    // Base URLs that are empty, of another scheme, not a URL at all, or loopback port 1 end as
    // false rather than hanging.
    for (const char* base : {"", "ftp://127.0.0.1", "not a url", "http://127.0.0.1:1"}) {
        SCOPED_TRACE(base);
        EXPECT_EQ(testing::run_task(server_check(base)), std::optional<bool>(false));
    }

    fakes::FakeTwitchAuth twitch(fakes::FakeTwitchAuth::Transport::Http);
    EXPECT_EQ(testing::run_task(twitch_check(twitch.origin())), std::optional<bool>(true));
    twitch.set_openid_status(500);
    EXPECT_EQ(testing::run_task(twitch_check(twitch.origin())), std::optional<bool>(false));
    // This call goes to another address, so the fake counts only the two requests before it.
    EXPECT_EQ(testing::run_task(twitch_check("http://127.0.0.1:1")), std::optional<bool>(false));
    EXPECT_EQ(twitch.openid_requests(), 2u);
}

// Twitch is reached over TLS: a certificate that does not chain to a trusted root is a failed
// attempt like any other.
TEST(SplashChecks, TheTwitchCheckTrustsOnlyRealCertificates) {
    reactive::Runtime runtime;
    fakes::FakeTwitchAuth twitch;  // HTTPS with a certificate made for this test
    testing::TempFolder folder;
    // Writes the test certificate as a roots file: trusted through it the check passes, with the
    // default roots it fails.
    const std::string roots = fakes::write_certificate_file(folder.path()).string();
    EXPECT_EQ(testing::run_task(twitch_check(twitch.origin(), roots)), std::optional<bool>(true));
    EXPECT_EQ(testing::run_task(twitch_check(twitch.origin())), std::optional<bool>(false));
    // One request only: under the default roots the check fails before any request reaches the
    // fake.
    EXPECT_EQ(twitch.openid_requests(), 1u);
}

}  // namespace
}  // namespace hooks::splash
}  // namespace plinthora
