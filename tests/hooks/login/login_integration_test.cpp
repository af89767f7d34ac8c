// Sign-in, sign-out and token refresh: the real tasks on virtual time against the loopback
// backend and Twitch identity service, with the real callback listeners and a browser stand-in
// that walks the authorization page's redirect to them.
#include "fakes/fake_backend.hpp"
#include "fakes/fake_twitch_auth.hpp"
#include "format/times.hpp"
#include "hooks/live_match/ingest.hpp"
#include "hooks/login/login.hpp"
#include "oauth/listener.hpp"
#include "reactive/clock.hpp"
#include "reactive/runtime.hpp"
#include "storage/records.hpp"
#include "support/main_loop.hpp"
#include "support/memory_credential_store.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace plinthora::hooks::login {
namespace {

using fakes::Reply;

constexpr std::int64_t start_ms = 1'765'000'000'000;

const ProfileCard kaya_card{.display = "Kaya",
                            .login = "kaya",
                            .initial = "K",
                            .avatar_url = "https://img.test/kaya.png",
                            .signed_in_at = "Dec 1, 2025 · 9:00 AM"};

AppScreen login(LoginState state) {
    return AppScreen{ScreenLogin{std::move(state)}};
}
const AppScreen fresh = login(LoginFresh{});
const AppScreen returning = login(LoginReturning{kaya_card});
const AppScreen expired = login(LoginExpired{kaya_card});
const AppScreen dashboard = AppScreen{ScreenDashboard{}};

Reply json(int status, std::string body, std::chrono::milliseconds delay = {}) {
    return Reply{.status = status,
                 .headers = {{"Content-Type", "application/json"}},
                 .body = std::move(body),
                 .delay = delay};
}

std::string auth_body(const std::string& user_id, const std::string& access,
                      const std::string& refresh, std::int64_t expires_in = 14'400) {
    const nlohmann::ordered_json body = {
        {"session", {{"token", "session-" + access}, {"expires_at", 1'900'000'000'000}}},
        {"twitch",
         {{"access_token", access}, {"refresh_token", refresh}, {"expires_in", expires_in}}},
        {"user", {{"id", user_id}, {"login", "kaya"}, {"display_name", "Kaya"}}},
    };
    return body.dump();
}

ebs_client::AuthResponse auth_reply(std::string user_id, std::string display_name,
                                    std::string access, std::string refresh) {
    ebs_client::AuthResponse reply;
    reply.session.token = "session-" + access;
    reply.session.expires_at = 1'900'000'000'000;
    reply.twitch.access_token = std::move(access);
    reply.twitch.refresh_token = std::move(refresh);
    reply.twitch.expires_in = 14'400;
    reply.user.id = std::move(user_id);
    reply.user.login = "kaya";
    reply.user.display_name = std::move(display_name);
    return reply;
}

Reply rejected(std::chrono::milliseconds delay = {}) {
    return json(401, R"({"error":"TWITCH_REFRESH_INVALID"})", delay);
}

// Public, so the cases of a table can arrange the fakes.
class SignIn : public ::testing::Test {
public:
    void SetUp() override {
        // A port both loopback addresses can take, so the suite never needs the fixed one.
        auto probe = oauth::bind_callback_listeners(0);
        ASSERT_TRUE(probe);
        port_ = probe->front()->port();
    }
    void TearDown() override {
        for (auto& browser : browsers_) browser.join();
    }

    shared::Services services() {
        platform::BuildSettings settings;
        settings.twitch_id_origin = twitch_.origin();
        settings.twitch_client_id = "client-1";
        return shared::Services{
            .clock = &clock_,
            .storage = storage(),
            .settings = std::move(settings),
            .open_uri = [this](const std::string& uri) { return open_browser(uri); },
        };
    }
    storage::Storage storage() const {
        return storage::Storage(storage::Location{app_data_.path()}, credentials_);
    }

    // The system browser: it opens the page on a thread of its own, as a real one would.
    bool open_browser(const std::string& uri) {
        opened_.push_back(uri);
        if (!browser_opens_) return false;
        if (browser_follows_) {
            browsers_.emplace_back([this, uri] { visits_.push_back(twitch_.browse(uri, port_)); });
        }
        return true;
    }
    // What the browser sees of the newest opened page, once it has been through.
    fakes::BrowserVisit browse_last() {
        EXPECT_FALSE(opened_.empty());
        return twitch_.browse(opened_.back(), port_);
    }

    void start_login() {
        auto [tx, rx] = reactive::channel<LoginCommand>();
        commands_ = tx;
        reactive::spawn(
            login_task(signing_in_, session_, screen_, std::move(rx), services(), port_));
        ++parked_tasks_;
        settle();
    }
    void start_refresh() {
        reactive::spawn(token_refresh_task(session_, twitch_link_, screen_, services()));
        ++parked_tasks_;
        settle();
    }
    // Waits until every task pauses on the clock again (requests run in real time).
    void settle() {
        ASSERT_TRUE(testing::wait_for([&] { return clock_.pending_timers() == parked_tasks_; },
                                      std::chrono::seconds(20)))
            << "a task did not pause again";
    }
    void advance(std::int64_t ms) {
        clock_.advance(ms);
        settle();
    }
    // Advances in steps until the condition holds (for what arrives from another thread).
    bool advance_until(const std::function<bool()>& done, std::int64_t step_ms,
                       std::int64_t limit_ms) {
        for (std::int64_t waited = 0; !done() && waited < limit_ms; waited += step_ms) {
            advance(step_ms);
            testing::wait_for(done, std::chrono::milliseconds(2));
        }
        return done();
    }

    void join_browsers() {
        for (auto& browser : browsers_) browser.join();
        browsers_.clear();
    }

    void sign_in_click() { on_sign_in(signing_in_, commands_); }
    // A click on the rendered button, which is disabled while the busy state shows.
    void click_sign_in_button() {
        if (!signing_in_.peek()) sign_in_click();
    }
    bool idle() const { return !signing_in_.peek(); }

    std::optional<std::string> secret(std::string_view user) const {
        const auto found = credentials_->entries.find(user);
        if (found == credentials_->entries.end()) return std::nullopt;
        return found->second;
    }
    std::string profile_text() const {
        std::ifstream in(app_data_.path() / "Plinthora" / "profile.json", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A returning account: its profile and refresh token stored.
    void save_account(const std::string& user_id = "424242") {
        storage().save_cached_profile({.twitch_user_id = user_id,
                                       .display = "Kaya",
                                       .login = "kaya",
                                       .initial = "K",
                                       .avatar_url = "https://img.test/kaya.png",
                                       .last_sign_in = 1'764'579'600'000});
        storage().store_refresh_token("stored-refresh");
    }
    // A session as a sign-in at this moment makes it.
    Session signed_in_session(std::int64_t access_expires_at) {
        return Session{.twitch_user_id = "424242",
                       .session_token = "session-0",
                       .access_token = "access-0",
                       .profile = kaya_card,
                       .session_expires_at = 1'900'000'000'000,
                       .access_expires_at = access_expires_at};
    }
    std::size_t requests(std::string_view path) const { return backend_.requests_to(path).size(); }

    reactive::VirtualClock clock_{start_ms};
    reactive::Runtime runtime_;
    fakes::FakeTwitchAuth twitch_{fakes::FakeTwitchAuth::Transport::Http};
    fakes::FakeBackend backend_;
    testing::ScopedEnv worker_url_{"PL_WORKER_URL", backend_.base_url().c_str()};
    testing::ScopedEnv client_id_{"PL_TWITCH_CLIENT_ID", nullptr};
    testing::TempFolder app_data_;
    std::shared_ptr<testing::MemoryCredentialStore> credentials_ =
        std::make_shared<testing::MemoryCredentialStore>();

    reactive::Signal<bool> signing_in_{false};
    context::login::SessionValue session_{std::nullopt};
    reactive::Signal<AppScreen> screen_{fresh};
    reactive::Signal<LinkStatus> twitch_link_{LinkStatus::Online};
    reactive::Sender<LoginCommand> commands_;
    std::size_t parked_tasks_ = 0;
    std::uint16_t port_ = 0;

    bool browser_opens_ = true;
    bool browser_follows_ = true;
    std::vector<std::string> opened_;
    std::vector<fakes::BrowserVisit> visits_;
    std::vector<std::thread> browsers_;
};

// ---- browser sign-in ----

TEST_F(SignIn, BrowserSignInThroughTheCallbackOpensTheDashboard) {
    start_login();
    std::size_t round = 0;
    for (const AppScreen& from : {fresh, expired}) {
        SCOPED_TRACE(from.index());
        ++round;
        screen_.set(from);
        session_.set(std::nullopt);
        sign_in_click();
        EXPECT_TRUE(signing_in_.peek());
        advance(120);
        ASSERT_EQ(opened_.size(), round);
        join_browsers();
        ASSERT_TRUE(advance_until([&] { return idle(); }, 150, 10'000));

        const std::int64_t signed_in_at = clock_.now_ms();
        EXPECT_EQ(screen_.peek(), dashboard);
        ASSERT_TRUE(session_.peek());
        EXPECT_EQ(session_.peek()->twitch_user_id, "424242");
        EXPECT_EQ(session_.peek()->session_token, "fake-session-token");
        EXPECT_EQ(session_.peek()->access_token, "fake-access-token");
        EXPECT_EQ(session_.peek()->access_expires_at, signed_in_at + 14'400'000);
        EXPECT_EQ(session_.peek()->profile, (ProfileCard{"FakeStreamer", "fakestreamer", "F", "",
                                                         format::format_datetime(signed_in_at)}));
        EXPECT_EQ(secret("twitch_refresh_token"), "fake-refresh-token");
        EXPECT_EQ(storage().read_cached_profile()->last_sign_in, signed_in_at);

        // The page carried this build's client id and a fresh state, which the callback matched.
        ASSERT_EQ(twitch_.authorize_visits().size(), round);
        const auto visit = twitch_.authorize_visits().back();
        EXPECT_EQ(visit.value("client_id"), "client-1");
        EXPECT_EQ(visit.value("redirect_uri"), "http://localhost:41789/callback");
        EXPECT_EQ(visit.value("state").size(), 32u);
        ASSERT_EQ(visits_.size(), round);
        EXPECT_EQ(visits_.back().callback_status, 200);

        const auto exchange = backend_.requests_to("/v1/auth/exchange-code");
        ASSERT_EQ(exchange.size(), round);
        EXPECT_EQ(exchange.back().body,
                  R"({"client_os":"windows","client_version":"0.1.0","code":"fake-auth-code",)"
                  R"("redirect_uri":"http://localhost:41789/callback"})");
        // The attempt has freed the callback port.
        EXPECT_TRUE(oauth::bind_callback_listeners(port_));
    }
    EXPECT_NE(twitch_.authorize_visits()[0].value("state"),
              twitch_.authorize_visits()[1].value("state"));
}

// Every failure ends the busy state and nothing else: no screen change, nothing stored.
TEST_F(SignIn, AFailedBrowserSignInOnlyEndsTheBusyState) {
    struct Case {
        const char* name;
        std::function<void(SignIn&)> arrange;
        bool exchanged;
    };
    const std::vector<Case> cases = {
        {"denied", [](SignIn& t) { t.twitch_.set_deny(true); }, false},
        {"no browser", [](SignIn& t) { t.browser_opens_ = false; }, false},
        {"exchange answers html 500",
         [](SignIn& t) {
             t.backend_.script_once("/v1/auth/exchange-code", {500, {}, "<h1>"});
         },
         true},
        {"exchange refused",
         [](SignIn& t) {
             t.backend_.script_once("/v1/auth/exchange-code", json(400, R"({"error":"BAD_CODE"})"));
         },
         true},
        {"exchange answers no record",
         [](SignIn& t) {
             t.backend_.script_once("/v1/auth/exchange-code", json(200, R"({"user":{}})"));
         },
         true},
        {"exchange drops the connection",
         [](SignIn& t) { t.backend_.script_once("/v1/auth/exchange-code", {.drop = true}); }, true},
    };
    start_login();
    std::size_t exchanges = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        browser_opens_ = true;
        c.arrange(*this);
        sign_in_click();
        advance(120);
        join_browsers();
        EXPECT_TRUE(advance_until([&] { return idle(); }, 150, 10'000));
        twitch_.set_deny(false);

        EXPECT_EQ(screen_.peek(), fresh);
        EXPECT_FALSE(session_.peek());
        EXPECT_TRUE(credentials_->entries.empty());
        EXPECT_FALSE(storage().read_cached_profile());
        if (c.exchanged) ++exchanges;
        EXPECT_EQ(requests("/v1/auth/exchange-code"), exchanges);
        EXPECT_TRUE(oauth::bind_callback_listeners(port_));
    }
}

TEST_F(SignIn, AClosedBrowserTabEndsTheAttemptAfterThreeMinutes) {
    browser_follows_ = false;
    start_login();
    sign_in_click();
    advance(120);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_FALSE(oauth::bind_callback_listeners(port_));  // the listeners wait

    advance(180'000 - 1);
    EXPECT_TRUE(signing_in_.peek());
    advance(1);  // the 1,200th pause of 150 ms
    EXPECT_FALSE(signing_in_.peek());
    EXPECT_EQ(screen_.peek(), fresh);

    // The listeners are gone: a late visit reaches nothing, and the port is free.
    EXPECT_EQ(browse_last().callback_status, 0);
    EXPECT_TRUE(oauth::bind_callback_listeners(port_));
    EXPECT_EQ(requests("/v1/auth/exchange-code"), 0u);
}

// The listener's replies to hostile requests are its own business; here the attempt must
// survive them and still take the real callback, whose code goes to the backend as decoded.
TEST_F(SignIn, StrayRequestsToTheListenerDoNotDisturbTheAttempt) {
    browser_follows_ = false;
    twitch_.set_code("a+b%41%zz<\"x\">");
    start_login();
    sign_in_click();
    advance(120);
    for (const char* target : {"/favicon.ico", "/", "/%00%ff", "/CALLBACK?code=x", "/x?<script>"}) {
        EXPECT_EQ(fakes::http_get("127.0.0.1", port_, target).status, 404) << target;
    }
    advance(150);
    EXPECT_TRUE(signing_in_.peek());
    EXPECT_EQ(browse_last().callback_status, 200);
    ASSERT_TRUE(advance_until([&] { return idle(); }, 150, 10'000));
    EXPECT_EQ(screen_.peek(), dashboard);
    const auto exchange = backend_.requests_to("/v1/auth/exchange-code");
    ASSERT_EQ(exchange.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(exchange[0].body).at("code"), "a+b%41%zz<\"x\">");
}

// A callback that is not the one this attempt waits for never signs in; whether the listener
// ends the attempt at once or keeps waiting, the busy state ends in time.
TEST_F(SignIn, ACallbackWithAnotherStateNeverSignsIn) {
    browser_follows_ = false;
    start_login();
    sign_in_click();
    advance(120);
    const std::string forged = std::string(32, 'a');
    for (const std::string& target : std::vector<std::string>{
             "/callback?code=evil&state=" + forged, "/callback?code=evil",
             "/callback?state=&code=1",
             "/callback?code=evil&state=" + forged + "&state=" + forged + "%00",
             "/callback?" + std::string(20'000, '%')}) {
        fakes::http_get("127.0.0.1", port_, target);
    }
    testing::wait_for([] { return false; }, std::chrono::milliseconds(50));  // results handed over
    advance(180'000);
    EXPECT_TRUE(idle());
    EXPECT_EQ(screen_.peek(), fresh);
    EXPECT_FALSE(session_.peek());
    EXPECT_EQ(requests("/v1/auth/exchange-code"), 0u);
}

TEST_F(SignIn, SignOutSentDuringABrowserSignInIsCarriedOutAfterIt) {
    save_account("111");
    browser_follows_ = false;
    start_login();
    sign_in_click();
    advance(120);
    on_forget_account(commands_);
    advance(3'000);
    EXPECT_TRUE(signing_in_.peek());
    EXPECT_EQ(secret("twitch_refresh_token"), "stored-refresh");  // not yet

    EXPECT_EQ(browse_last().callback_status, 200);
    ASSERT_TRUE(advance_until([&] { return idle(); }, 150, 10'000));
    EXPECT_EQ(screen_.peek(), dashboard);
    EXPECT_TRUE(session_.peek());

    // The next look takes the sign-out, which undoes the sign-in just completed.
    advance(120);
    EXPECT_EQ(screen_.peek(), fresh);
    EXPECT_FALSE(session_.peek());
    EXPECT_FALSE(signing_in_.peek());
    EXPECT_TRUE(credentials_->entries.empty());
    EXPECT_FALSE(storage().read_cached_profile());
}

TEST_F(SignIn, ASignInCommandOffTheSignInScreenIsDropped) {
    const Session session = signed_in_session(start_ms + 14'400'000);
    session_.set(session);
    screen_.set(dashboard);
    start_login();
    sign_in_click();
    advance(1'000);
    EXPECT_TRUE(opened_.empty());
    EXPECT_TRUE(backend_.requests().empty());
    EXPECT_EQ(screen_.peek(), dashboard);
    EXPECT_EQ(session_.peek(), std::optional<Session>(session));
}

// ---- silent sign-in of a returning account ----

TEST_F(SignIn, SilentSignInExchangesTheStoredRefreshToken) {
    struct Case {
        const char* name;
        bool token_stored;
        std::optional<Reply> reply;  // none: the built-in success
        AppScreen after;
    };
    const std::vector<Case> cases = {
        {"success", true, std::nullopt, dashboard},
        {"no token stored", false, std::nullopt, expired},
        {"rejected", true, rejected(), expired},
        {"backend has no token", true, json(400, R"({"error":"NO_REFRESH_TOKEN"})"), expired},
        {"non-JSON 500", true, Reply{.status = 500, .body = "Internal Server Error"}, returning},
        {"401 without an error body", true, Reply{.status = 401, .body = "<html>"}, returning},
        {"other code", true, json(401, R"({"error":"SESSION_EXPIRED"})"), returning},
        {"200 that is no record", true, json(200, R"([1,2,3])"), returning},
        {"garbage", true, Reply{.raw = "\x01\x02 nonsense"}, returning},
    };
    start_login();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        credentials_->entries.clear();
        save_account();
        if (!c.token_stored) credentials_->entries.erase("twitch_refresh_token");
        if (c.reply) backend_.script_once("/v1/auth/refresh", *c.reply);
        const std::size_t refreshes = requests("/v1/auth/refresh");
        session_.set(std::nullopt);
        screen_.set(returning);

        sign_in_click();
        advance(120);
        EXPECT_FALSE(signing_in_.peek());
        EXPECT_EQ(screen_.peek(), c.after);
        EXPECT_TRUE(opened_.empty());
        EXPECT_EQ(session_.peek().has_value(), c.after == dashboard);
        const auto sent = backend_.requests_to("/v1/auth/refresh");
        ASSERT_EQ(sent.size(), refreshes + (c.token_stored ? 1 : 0));
        if (c.token_stored) {
            EXPECT_EQ(sent.back().body, R"({"client_os":"windows","client_version":"0.1.0",)"
                                        R"("refresh_token":"stored-refresh"})");
        }
        // Only a completed sign-in stores anything.
        EXPECT_EQ(secret("twitch_refresh_token"),
                  c.after == dashboard ? std::optional<std::string>("fake-refresh-token")
                  : c.token_stored     ? std::optional<std::string>("stored-refresh")
                                       : std::nullopt);
    }
}

// ---- the three guards ----

// "Use another account" during a silent sign-in: its late result opens nothing.
TEST_F(SignIn, ASilentSignInThatEndsAfterAnotherAccountWasChosenChangesNothing) {
    for (const Reply& reply :
         {json(200, auth_body("424242", "late", "late-refresh"), std::chrono::milliseconds(300)),
          rejected(std::chrono::milliseconds(300))}) {
        SCOPED_TRACE(reply.status);
        save_account();
        const std::string profile = profile_text();
        screen_.set(returning);
        backend_.script_once("/v1/auth/refresh", reply);
        if (parked_tasks_ == 0) start_login();

        sign_in_click();
        clock_.advance(120);  // the refresh is on its way
        EXPECT_TRUE(signing_in_.peek());
        on_use_other_account(signing_in_, screen_);
        EXPECT_EQ(screen_.peek(), fresh);
        settle();  // the reply has landed

        EXPECT_EQ(screen_.peek(), fresh);
        EXPECT_FALSE(signing_in_.peek());
        EXPECT_FALSE(session_.peek());
        EXPECT_EQ(secret("twitch_refresh_token"), "stored-refresh");
        EXPECT_EQ(profile_text(), profile);
    }
}

// Continue as a returning account, then "use another account" and "Sign in with Twitch" while
// the silent sign-in is still on its way: its late end must not end the busy state of the
// sign-in now queued, which runs with the button busy, so a second click queues nothing.
TEST_F(SignIn, ASilentSignInDroppedByTheGuardLeavesTheQueuedSignInBusy) {
    browser_follows_ = false;
    twitch_.set_deny(true);  // the queued attempt fails: a second one queued would then run
    for (const Reply& reply :
         {json(200, auth_body("424242", "late", "late-refresh"), std::chrono::milliseconds(300)),
          rejected(std::chrono::milliseconds(300))}) {
        SCOPED_TRACE(reply.status);
        save_account();
        screen_.set(returning);
        backend_.script_once("/v1/auth/refresh", reply);
        if (parked_tasks_ == 0) start_login();
        const std::size_t opened = opened_.size();

        sign_in_click();
        clock_.advance(120);  // the refresh is on its way
        on_use_other_account(signing_in_, screen_);
        sign_in_click();
        settle();  // the silent sign-in's reply has landed and was dropped
        EXPECT_TRUE(signing_in_.peek());

        advance(120);  // the queued browser sign-in starts
        ASSERT_EQ(opened_.size(), opened + 1);
        EXPECT_TRUE(signing_in_.peek());
        click_sign_in_button();  // disabled while busy

        EXPECT_EQ(browse_last().callback_status, 400);
        ASSERT_TRUE(advance_until([&] { return idle(); }, 150, 10'000));
        advance(1'000);
        EXPECT_EQ(opened_.size(), opened + 1);
        EXPECT_TRUE(idle());
        EXPECT_EQ(screen_.peek(), fresh);
        EXPECT_FALSE(session_.peek());
        EXPECT_EQ(secret("twitch_refresh_token"), "stored-refresh");
    }
}

// A browser sign-in whose screen changed while it waited (a sign-out on this device landed
// meanwhile) applies nothing: the code is exchanged, yet nothing is stored and the screen stays.
TEST_F(SignIn, ABrowserSignInWhoseScreenChangedWhileItWaitedChangesNothing) {
    save_account();
    const std::string profile = profile_text();
    browser_follows_ = false;
    screen_.set(expired);
    start_login();
    sign_in_click();
    advance(120);
    ASSERT_EQ(opened_.size(), 1u);

    screen_.set(fresh);
    EXPECT_EQ(browse_last().callback_status, 200);
    ASSERT_TRUE(
        advance_until([&] { return requests("/v1/auth/exchange-code") == 1; }, 150, 10'000));
    advance(1'000);
    EXPECT_EQ(screen_.peek(), fresh);
    EXPECT_FALSE(session_.peek());
    EXPECT_EQ(secret("twitch_refresh_token"), "stored-refresh");
    EXPECT_EQ(profile_text(), profile);
    EXPECT_TRUE(oauth::bind_callback_listeners(port_));
}

// The next round event after a sign-in as another user pairs the new channel instead of being
// signed with the old channel's key.
TEST_F(SignIn, AnotherAccountPairsItsOwnChannel) {
    const std::string old_secret(64, 'a');
    save_account("111");
    backend_.add_paired_channel("111", old_secret);
    storage().store_ingest_secret(old_secret);
    start_login();
    on_use_other_account(signing_in_, screen_);
    sign_in_click();
    advance(120);
    join_browsers();
    ASSERT_TRUE(advance_until([&] { return idle(); }, 150, 10'000));
    ASSERT_EQ(session_.peek()->twitch_user_id, "424242");

    const auto summary = testing::run_task(
        live_match::send_ingest(session_, live_match::IngestEvent{live_match::IngestLock{}},
                                storage()),
        std::chrono::seconds(10));
    ASSERT_TRUE(summary);
    EXPECT_TRUE(*summary);
    const auto checks = backend_.ingest_checks();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_TRUE(checks[0].valid) << checks[0].problem;
    EXPECT_EQ(checks[0].channel, "424242");
    EXPECT_EQ(requests("/v1/pair"), 1u);
    EXPECT_EQ(secret("ingest_secret"), backend_.pairing_secret());
}

// ---- token refresh ----

TEST_F(SignIn, TheTokenIsRefreshedAtTheFirstCheckTenMinutesBeforeItExpires) {
    start_refresh();
    save_account();
    const std::string profile = profile_text();
    clock_.advance(12'345);  // the sign-in lands between two checks
    const std::int64_t signed_in_at = clock_.now_ms();
    complete_sign_in(session_, screen_, auth_reply("424242", "Kaya", "access-0", "refresh-0"),
                     services());
    const Session first = *session_.peek();
    EXPECT_EQ(first.access_expires_at, signed_in_at + 14'400'000);
    twitch_link_.set(LinkStatus::Retrying);

    // Check 230 comes at 13,800,000 ms after start, still earlier than T + 13,800,000.
    clock_.advance(13'800'000 - clock_.monotonic_ms());
    EXPECT_EQ(requests("/v1/auth/refresh"), 0u);
    backend_.script_once("/v1/auth/refresh",
                         json(200, auth_body("424242", "access-2", "refresh-2", 14'400)));
    advance(60'000);
    ASSERT_EQ(requests("/v1/auth/refresh"), 1u);
    EXPECT_EQ(backend_.requests_to("/v1/auth/refresh")[0].body,
              R"({"client_os":"windows","client_version":"0.1.0","refresh_token":"refresh-0"})");

    const std::int64_t refreshed_at = start_ms + 13'860'000;
    ASSERT_TRUE(session_.peek());
    EXPECT_EQ(session_.peek()->access_token, "access-2");
    EXPECT_EQ(session_.peek()->session_token, "session-access-2");
    EXPECT_EQ(session_.peek()->access_expires_at, refreshed_at + 14'400'000);
    EXPECT_EQ(session_.peek()->profile, first.profile);
    EXPECT_EQ(secret("twitch_refresh_token"), "refresh-2");
    EXPECT_EQ(twitch_link_.peek(), LinkStatus::Online);
    EXPECT_EQ(screen_.peek(), dashboard);
    EXPECT_NE(profile_text(), profile);  // written by the sign-in...
    const std::string after_sign_in =
        storage::write_cached_profile_json({"424242", "Kaya", "kaya", "K", "", signed_in_at});
    EXPECT_EQ(profile_text(), after_sign_in);  // ...and not by the refresh

    // The next refresh waits for the new expiry.
    advance(60'000 * 200);
    EXPECT_EQ(requests("/v1/auth/refresh"), 1u);
}

TEST_F(SignIn, AFailedRefreshKeepsTheSessionAndOnlyARejectedOneEndsIt) {
    struct Case {
        const char* name;
        bool token_stored;
        std::optional<Reply> reply;
        bool ends_session;
    };
    const std::vector<Case> cases = {
        {"rejected", true, rejected(), true},
        {"no token stored", false, std::nullopt, true},
        {"non-JSON 500", true, Reply{.status = 500, .body = "oops"}, false},
        {"200 that is no record", true, json(200, "{}"), false},
        {"dropped", true, Reply{.drop = true}, false},
    };
    start_refresh();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        credentials_->entries.clear();
        if (c.token_stored) storage().store_refresh_token("stored-refresh");
        if (c.reply) backend_.script_once("/v1/auth/refresh", *c.reply);
        const std::size_t refreshes = requests("/v1/auth/refresh");
        const Session session = signed_in_session(clock_.now_ms());  // due at the next check
        session_.set(session);
        screen_.set(dashboard);
        twitch_link_.set(LinkStatus::Online);

        advance(60'000);
        EXPECT_EQ(requests("/v1/auth/refresh"), refreshes + (c.token_stored ? 1 : 0));
        if (c.ends_session) {
            EXPECT_EQ(twitch_link_.peek(), LinkStatus::Offline);
            EXPECT_FALSE(session_.peek());
            EXPECT_EQ(screen_.peek(), login(LoginExpired{kaya_card}));
        } else {
            EXPECT_EQ(twitch_link_.peek(), LinkStatus::Retrying);
            EXPECT_EQ(session_.peek(), std::optional<Session>(session));
            EXPECT_EQ(screen_.peek(), dashboard);
            // ...and tries again a minute later.
            advance(60'000);
            EXPECT_EQ(requests("/v1/auth/refresh"), refreshes + 2);
            EXPECT_EQ(twitch_link_.peek(), LinkStatus::Online);
        }
        EXPECT_EQ(secret("twitch_refresh_token"),
                  c.token_stored && !c.ends_session
                      ? std::optional<std::string>("fake-refresh-token")
                  : c.token_stored ? std::optional<std::string>("stored-refresh")
                                   : std::nullopt);
        session_.set(std::nullopt);
    }
}

// A refresh reply that lands after the session changed belongs to nobody: nothing is stored
// and no session, screen or link changes.
TEST_F(SignIn, ARefreshThatLandsAfterTheSessionChangedIsDropped) {
    struct Change {
        const char* name;
        std::function<void(SignIn&)> make;
    };
    const std::vector<Change> changes = {
        {"signed out",
         [](SignIn& t) {
             on_forget_account(t.commands_);
             t.clock_.advance(120);  // carried out at once, the refresh still on its way
         }},
        {"account deleted",
         [](SignIn& t) {
             t.storage().clear_stored_account();
             t.session_.set(std::nullopt);
             t.screen_.set(fresh);
         }},
        {"another account signed in",
         [](SignIn& t) {
             const auto other = auth_reply("999", "Bo", "access-b", "refresh-b");
             complete_sign_in(t.session_, t.screen_, other, t.services());
         }},
    };
    start_login();
    start_refresh();
    for (const Change& change : changes) {
        for (const Reply& reply : {json(200, auth_body("424242", "access-late", "refresh-late"),
                                        std::chrono::milliseconds(300)),
                                   rejected(std::chrono::milliseconds(300))}) {
            SCOPED_TRACE(std::string(change.name) + ", reply " + std::to_string(reply.status));
            save_account();
            session_.set(signed_in_session(clock_.now_ms()));
            screen_.set(dashboard);
            twitch_link_.set(LinkStatus::Retrying);
            backend_.script_once("/v1/auth/refresh", reply);
            const std::size_t refreshes = requests("/v1/auth/refresh");

            clock_.advance(60'000);  // the refresh is on its way
            change.make(*this);
            const auto stored = credentials_->entries;
            const auto session = session_.peek();
            const AppScreen screen = screen_.peek();
            settle();  // the reply has landed

            EXPECT_EQ(requests("/v1/auth/refresh"), refreshes + 1);
            EXPECT_EQ(credentials_->entries, stored);
            EXPECT_EQ(session_.peek(), session);
            EXPECT_EQ(screen_.peek(), screen);
            EXPECT_EQ(twitch_link_.peek(), LinkStatus::Retrying);
            session_.set(std::nullopt);
        }
    }
}

}  // namespace
}  // namespace plinthora::hooks::login
