// The settings tasks over real loopback HTTP: the update checks against a product site, account
// deletion and sign-out against the fake backend.
#include "fakes/fake_backend.hpp"
#include "fakes/wire_server.hpp"
#include "hooks/settings/settings.hpp"
#include "reactive/clock.hpp"
#include "reactive/runtime.hpp"
#include "support/main_loop.hpp"
#include "support/memory_credential_store.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <variant>

namespace plinthora::hooks::settings {
namespace {

using namespace std::chrono_literals;
using fakes::Reply;

// Members initialise in declaration order. The backend comes before the PL_WORKER_URL override
// that reads its address, and the site, folder and credentials come before services, which
// make_services builds from them. The site answers every request with whatever site_reply holds at
// that moment, so tests reassign it between checks.
class SettingsTasks : public ::testing::Test {
protected:
    reactive::VirtualClock clock;
    reactive::Runtime runtime;
    testing::TempFolder temp;
    std::shared_ptr<testing::MemoryCredentialStore> credentials =
        std::make_shared<testing::MemoryCredentialStore>();
    fakes::FakeBackend backend;
    testing::ScopedEnv worker{"PL_WORKER_URL", backend.base_url().c_str()};
    // The cases below treat 0.1.0 as up to date and v0.1.1 as newer. This default of 0.2.0
    // therefore reads as an available update.
    Reply site_reply{.status = 200, .body = R"({"version":"0.2.0"})"};
    fakes::WireServer site{[this](const fakes::RecordedRequest&) { return site_reply; }};
    shared::Services services = make_services();
    SettingsValues values;
    // The account starts signed in on the dashboard with the session from signed_in().
    AccountValues account{context::login::SessionValue(signed_in()),
                          reactive::Signal<AppScreen>(AppScreen{ScreenDashboard{}})};

    shared::Services make_services() {
        platform::BuildSettings settings;
        settings.product_site = site.origin();
        return shared::Services{
            .clock = &clock,
            .storage = storage::Storage(storage::Location{temp.path()}, credentials),
            .settings = settings,
            .open_uri = nullptr,
        };
    }

    static Session signed_in() {
        Session session;
        session.twitch_user_id = "424242";
        session.session_token = "session-token";
        session.profile.display = "Ann";
        return session;
    }

    // Seeding a profile and a refresh token gives signed_out() something it can see removed.
    void SetUp() override {
        services.storage.save_cached_profile(
            storage::CachedProfile{"424242", "Ann", "ann", "A", "", 0});
        services.storage.store_refresh_token("refresh");
    }

    // Waits in real time, up to 10 s, for the status to leave UpdateChecking. Because this is
    // EXPECT rather than ASSERT, a time-out still returns the current status, and the caller's
    // comparison then reports it.
    UpdateStatus checked() {
        EXPECT_TRUE(testing::wait_for(
            [&] { return !std::holds_alternative<UpdateChecking>(values.update_status.peek()); },
            10s));
        return values.update_status.peek();
    }

    // All four must hold together: the login screen, no session, no cached profile and an empty
    // credential store. A partial sign-out therefore does not count.
    bool signed_out() const {
        return account.screen.peek() == AppScreen{ScreenLogin{LoginState{LoginFresh{}}}} &&
               !account.session.peek() && !services.storage.read_cached_profile() &&
               credentials->entries.empty();
    }
};

TEST_F(SettingsTasks, ManualCheckShowsThePublishedVersionAsPublishedOrTheFailure) {
    struct Case {
        Reply reply;
        UpdateStatus status;
    };
    const std::vector<Case> cases = {
        {Reply{.status = 200, .body = R"({"version":"v0.1.1"})"}, UpdateAvailable{"v0.1.1"}},
        {Reply{.status = 200, .body = R"({"version":"0.1.0"})"}, UpdateUpToDate{}},
        {Reply{.drop = true}, UpdateFailed{}},
        {Reply{.status = 404, .body = "<html>gone</html>"}, UpdateFailed{}},
    };
    for (const auto& c : cases) {
        site_reply = c.reply;
        on_check_updates(values, services);
        // The status switches to checking at once, before any answer arrives.
        EXPECT_EQ(values.update_status.peek(), UpdateStatus{UpdateChecking{}});
        EXPECT_EQ(checked(), c.status) << c.reply.body;
    }
    // Exactly one request per check, with no retries.
    EXPECT_EQ(site.request_count(), cases.size());
}

TEST_F(SettingsTasks, AManualCheckWhileOneRunsIsRefused) {
    // The 300 ms delay keeps the first check in flight. The second call, made at once, and the
    // third, made after 50 ms, both hit a running check and send nothing.
    site_reply.delay = 300ms;
    on_check_updates(values, services);
    on_check_updates(values, services);
    testing::pump_for(50ms);
    on_check_updates(values, services);
    EXPECT_EQ(checked(), UpdateStatus{UpdateAvailable{"0.2.0"}});
    EXPECT_EQ(site.request_count(), 1u);
    // Once it has ended the next one runs.
    site_reply.delay = 0ms;
    on_check_updates(values, services);
    EXPECT_EQ(checked(), UpdateStatus{UpdateAvailable{"0.2.0"}});
    EXPECT_EQ(site.request_count(), 2u);
}

TEST_F(SettingsTasks, TheStartCheckRunsOnlyWithAutomaticUpdatesOn) {
    check_updates_on_start(values, services);
    EXPECT_EQ(values.update_status.peek(), UpdateStatus{UpdateChecking{}});
    EXPECT_EQ(checked(), UpdateStatus{UpdateAvailable{"0.2.0"}});
    EXPECT_EQ(site.request_count(), 1u);

    // A separate SettingsValues with automatic updates off. The 100 ms pump gives any stray task
    // time to show itself as a request or a status change.
    const SettingsValues off;
    off.auto_update.set(false);
    check_updates_on_start(off, services);
    testing::pump_for(100ms);
    EXPECT_EQ(off.update_status.peek(), UpdateStatus{UpdateIdle{}});
    EXPECT_EQ(site.request_count(), 1u);
}

TEST_F(SettingsTasks, AConfirmedDeletionSignsOutWithTheSessionsToken) {
    values.delete_confirm_open.set(true);
    values.delete_confirm_text.set("delete");
    on_delete_account(values, account, services);
    // The dialog closes and the typed word clears synchronously, before the request is answered.
    EXPECT_FALSE(values.delete_confirm_open.peek());
    EXPECT_EQ(values.delete_confirm_text.peek(), "");
    ASSERT_TRUE(testing::wait_for([&] { return signed_out(); }));
    const auto requests = backend.requests_to("/v1/account/delete");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The deletion carries the session token as a bearer token and sends an empty body.
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer session-token");
    EXPECT_EQ(requests[0].body, "");
}

// The backend did not confirm: the streamer stays signed in and can try again.
TEST_F(SettingsTasks, ARefusedDeletionKeepsTheSessionAndClosesTheDialog) {
    backend.script("/v1/account/delete", Reply{.status = 500, .body = "oops"});
    values.delete_confirm_open.set(true);
    on_delete_account(values, account, services);
    EXPECT_FALSE(values.delete_confirm_open.peek());
    ASSERT_TRUE(testing::wait_for([&] { return backend.requests().size() == 1; }));
    // Pumping 300 ms after the failed request leaves room for any late sign-out to show. Zero live
    // tasks confirms the deletion task has ended.
    testing::pump_for(300ms);
    EXPECT_EQ(runtime.live_tasks(), 0u);
    EXPECT_EQ(account.session.peek(), signed_in());
    EXPECT_EQ(account.screen.peek(), AppScreen{ScreenDashboard{}});
    EXPECT_TRUE(services.storage.read_cached_profile().has_value());
    EXPECT_EQ(services.storage.load_refresh_token(), "refresh");
}

TEST_F(SettingsTasks, SignOutRevokesTheSessionAndSignsOutWhateverTheAnswer) {
    // A success, a server error and a dropped connection each end signed out. Every pass restores
    // the session, screen and profile that the previous pass cleared.
    for (const Reply& reply : {Reply{.status = 204}, Reply{.status = 500}, Reply{.drop = true}}) {
        backend.script("/v1/session/revoke", reply);
        account.session.set(signed_in());
        account.screen.set(AppScreen{ScreenDashboard{}});
        services.storage.save_cached_profile(
            storage::CachedProfile{"424242", "Ann", "ann", "A", "", 0});
        values.sign_out_confirm_open.set(true);
        on_sign_out(values, account, services);
        EXPECT_FALSE(values.sign_out_confirm_open.peek());
        ASSERT_TRUE(testing::wait_for([&] { return signed_out(); })) << reply.status;
    }
    const auto requests = backend.requests_to("/v1/session/revoke");
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& request : requests) {
        EXPECT_EQ(request.header("Authorization"), "Bearer session-token");
    }
}

TEST_F(SettingsTasks, TwoSignOutsInARowBothEndSignedOut) {
    on_sign_out(values, account, services);
    on_sign_out(values, account, services);
    // Both sign-outs send their own revoke. The test waits for both requests, then for every task
    // to end.
    ASSERT_TRUE(testing::wait_for([&] { return backend.requests().size() == 2; }));
    ASSERT_TRUE(testing::wait_for([&] { return signed_out() && runtime.live_tasks() == 0; }));
    EXPECT_EQ(backend.requests_to("/v1/session/revoke").size(), 2u);
}

// An unreachable backend: after the 15-second time-out a sign-out still signs out, a deletion
// leaves the streamer signed in.
TEST_F(SettingsTasks, ABackendThatNeverAnswersTimesOutAfterFifteenSeconds) {
    // Both replies take 20 s, longer than the 15 s time-out being measured.
    backend.script("/v1/session/revoke", Reply{.status = 204, .delay = 20s});
    backend.script("/v1/account/delete", Reply{.status = 204, .delay = 20s});
    // Deletion uses its own AccountValues, so its outcome can be told apart from the sign-out's.
    const AccountValues deleting{context::login::SessionValue(signed_in()),
                                 reactive::Signal<AppScreen>(AppScreen{ScreenDashboard{}})};
    // Real steady time, not the virtual clock, because the time-out runs on real time.
    const auto started = std::chrono::steady_clock::now();
    on_delete_account(values, deleting, services);
    on_sign_out(values, account, services);
    ASSERT_TRUE(testing::wait_for([&] { return signed_out(); }, 25s));
    const auto waited = std::chrono::steady_clock::now() - started;
    EXPECT_GE(waited, 14s);
    // Both calls are made before waiting. A total under 19 s shows the two 15 s time-outs
    // overlapped rather than ran one after the other, which would take 30 s.
    EXPECT_LT(waited, 19s);
    ASSERT_TRUE(testing::wait_for([&] { return runtime.live_tasks() == 0; }, 5s));
    EXPECT_EQ(deleting.session.peek(), signed_in());
    EXPECT_EQ(deleting.screen.peek(), AppScreen{ScreenDashboard{}});
}

}  // namespace
}  // namespace plinthora::hooks::settings
