/*
 * Exercises the settings actions without a reachable backend. The stream delay, chat switches,
 * automatic updates and language go through Storage into a temporary folder and are checked both
 * as the signal value and as the raw file text. The account actions are tested with no session and
 * through sign_out_locally. update_line is checked as a pure mapping from UpdateStatus to text,
 * CSS class and a flag. The autostart switch runs once against a real config folder chosen by
 * XDG_CONFIG_HOME and once against a scripted registration that records every call.
 */
#include "hooks/settings/settings.hpp"

#include "reactive/clock.hpp"
#include "reactive/runtime.hpp"
#include "support/main_loop.hpp"
#include "support/memory_credential_store.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace plinthora::hooks::settings {
namespace {

namespace fs = std::filesystem;

// Returns nullopt both when Storage gives no path and when the file does not exist, so tests can
// tell "not written" apart from "written empty". The file is read in binary so the text comes back
// byte for byte.
std::optional<std::string> file_text(const std::optional<fs::path>& path) {
    if (!path || !fs::exists(*path)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

platform::BuildSettings site_settings(std::string site) {
    platform::BuildSettings settings;
    settings.product_site = std::move(site);
    return settings;
}

Session session_with_token(std::string token) {
    Session session;
    session.twitch_user_id = "1";
    session.session_token = std::move(token);
    return session;
}

class SettingsActions : public ::testing::Test {
protected:
    reactive::VirtualClock clock;
    reactive::Runtime runtime;
    testing::TempFolder temp;
    std::shared_ptr<testing::MemoryCredentialStore> credentials =
        std::make_shared<testing::MemoryCredentialStore>();
    // open_uri records each URI and reports failure by returning false. The download test relies
    // on that to show a failed open is ignored.
    shared::Services services{
        .clock = &clock,
        .storage = storage::Storage(storage::Location{temp.path()}, credentials),
        .settings = site_settings("http://127.0.0.1:1"),
        .open_uri =
            [this](const std::string& uri) {
                opened.push_back(uri);
                return false;
            },
    };
    std::vector<std::string> opened;
    SettingsValues values;
    // Declared after services, so it binds to an already built Storage.
    const storage::Storage& storage = services.storage;

    std::optional<std::string> delay_file() const { return file_text(storage.stream_delay_path()); }
};

TEST_F(SettingsActions, StreamDelayStepsStayWithinZeroAndTenAndAreWrittenEachTime) {
    // Stepping up at 10 stays at 10, and the file is still written. Removing the file before
    // stepping down at 0 shows that a clamped step rewrites it as well.
    values.stream_delay.set(10);
    on_stream_delay_up(values, storage);
    EXPECT_EQ(values.stream_delay.peek(), 10u);
    EXPECT_EQ(delay_file(), "10");

    values.stream_delay.set(0);
    fs::remove(*storage.stream_delay_path());
    on_stream_delay_down(values, storage);
    EXPECT_EQ(values.stream_delay.peek(), 0u);
    EXPECT_EQ(delay_file(), "0");

    on_stream_delay_up(values, storage);
    on_stream_delay_up(values, storage);
    EXPECT_EQ(values.stream_delay.peek(), 2u);
    EXPECT_EQ(delay_file(), "2");
    on_stream_delay_down(values, storage);
    EXPECT_EQ(values.stream_delay.peek(), 1u);
    EXPECT_EQ(delay_file(), "1");
}

TEST_F(SettingsActions, TypedDelayIsTrimmedLimitedAndWrittenAndAnEmptyFieldChangesNothing) {
    struct Case {
        std::string text;
        std::uint32_t minutes;
    };
    // Space, no-break space and em space are all trimmed, and "+4" is accepted. Values above 10
    // clamp to 10 ("12", "99999999"). Text that is not a whole number gives 0 ("soon", "1.5",
    // "-1"). "4294967296", one past the largest uint32, also gives 0 rather than 10. " " trims to
    // nothing but still sets and writes 0, unlike the truly empty input below.
    const std::vector<Case> cases = {
        {" 7 ", 7}, {"12", 10},       {"soon", 0},       {"3", 3},
        {"+4", 4},  {"-1", 0},        {"4294967296", 0}, {"\u00a05\u2003", 5},
        {"1.5", 0}, {"99999999", 10}, {" ", 0},
    };
    for (const auto& c : cases) {
        // Resetting to 6 and removing the file means the value and the file can come only from
        // this input.
        values.stream_delay.set(6);
        fs::remove(*storage.stream_delay_path());
        on_stream_delay_input(values, storage, c.text);
        EXPECT_EQ(values.stream_delay.peek(), c.minutes) << c.text;
        EXPECT_EQ(delay_file(), std::to_string(c.minutes)) << c.text;
    }

    // Clearing "3" on the way to typing "5": the delay stays and its file is not written.
    on_stream_delay_input(values, storage, "3");
    fs::remove(*storage.stream_delay_path());
    on_stream_delay_input(values, storage, "");
    EXPECT_EQ(values.stream_delay.peek(), 3u);
    EXPECT_EQ(delay_file(), std::nullopt);
    on_stream_delay_input(values, storage, "5");
    EXPECT_EQ(delay_file(), "5");
}

TEST_F(SettingsActions, ChatSwitchFlipsOnlyItsOwnAndTheFileHoldsAllFour) {
    on_toggle_chat_master(values, storage);
    // Every switch starts on. The fields run master, open, locked, result, matching the file's key
    // order.
    ASSERT_EQ(values.chat_prefs.peek(), (storage::ChatPrefs{false, true, true, true}));
    on_toggle_chat_open(values, storage);
    EXPECT_EQ(values.chat_prefs.peek(), (storage::ChatPrefs{false, false, true, true}));
    // Two-space indented JSON with all four keys and no trailing newline.
    EXPECT_EQ(file_text(storage.chat_prefs_path()),
              "{\n  \"master\": false,\n  \"open\": false,\n  \"locked\": true,\n"
              "  \"result\": true\n}");
    on_toggle_chat_locked(values, storage);
    on_toggle_chat_result(values, storage);
    EXPECT_EQ(storage.read_chat_prefs(), (storage::ChatPrefs{false, false, false, false}));
    on_toggle_chat_master(values, storage);
    // Turning master back on leaves the other three as they were.
    EXPECT_EQ(storage.read_chat_prefs(), (storage::ChatPrefs{true, false, false, false}));
}

TEST_F(SettingsActions, AutomaticUpdatesOffAreKeptAndTheNextStartChecksNothing) {
    on_toggle_auto_update(values, storage);
    EXPECT_FALSE(values.auto_update.peek());
    // The setting is kept as "0" or "1".
    EXPECT_EQ(file_text(storage.auto_update_path()), "0");

    const SettingsValues next = make_settings_values(services);
    EXPECT_FALSE(next.auto_update.peek());
    check_updates_on_start(next, services);
    EXPECT_EQ(next.update_status.peek(), UpdateStatus{UpdateIdle{}});
    // Zero live tasks before and after pumping shows that no check was even queued.
    EXPECT_EQ(runtime.live_tasks(), 0u);
    testing::pump_main_loop();
    EXPECT_EQ(runtime.live_tasks(), 0u);

    on_toggle_auto_update(values, storage);
    EXPECT_EQ(file_text(storage.auto_update_path()), "1");
    const SettingsValues again = make_settings_values(services);
    check_updates_on_start(again, services);
    // Switched back on, a later start reads "1" and begins a check.
    EXPECT_EQ(again.update_status.peek(), UpdateStatus{UpdateChecking{}});
}

TEST_F(SettingsActions, StartValuesComeFromTheFiles) {
    storage.save_stream_delay(4);
    storage.save_chat_prefs(storage::ChatPrefs{true, false, true, false});
    const SettingsValues loaded = make_settings_values(services);
    EXPECT_EQ(loaded.stream_delay.peek(), 4u);
    EXPECT_EQ(loaded.chat_prefs.peek(), (storage::ChatPrefs{true, false, true, false}));
    // With no file written, automatic updates default to on, and both dialogs start closed and
    // empty.
    EXPECT_TRUE(loaded.auto_update.peek());
    EXPECT_FALSE(loaded.delete_confirm_open.peek());
    EXPECT_EQ(loaded.delete_confirm_text.peek(), "");
}

TEST_F(SettingsActions, LanguageIsSetAndKeptForTheNextStart) {
    const reactive::Signal<Language> language(Language::En);
    on_choose_language(language, storage, Language::De);
    EXPECT_EQ(language.peek(), Language::De);
    // The file holds a language tag; Pt is written as "pt-BR".
    EXPECT_EQ(file_text(storage.locale_path()), "de");
    EXPECT_EQ(storage.read_locale(), Language::De);
    on_choose_language(language, storage, Language::Pt);
    EXPECT_EQ(file_text(storage.locale_path()), "pt-BR");
}

TEST_F(SettingsActions, DownloadPageOpensTheSitesDownloadAnchorAndAFailureIsIgnored) {
    on_open_download_page(services);
    // The URI is the product site followed by "/#download". open_uri returns false, and nothing
    // else happens.
    EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1:1/#download"});
}

TEST_F(SettingsActions, DialogsOpenAndCloseAndClosingEmptiesTheTypedWord) {
    on_open_delete_confirm(values);
    EXPECT_TRUE(values.delete_confirm_open.peek());
    on_delete_confirm_text(values, "  dele");
    // The typed word is stored as typed, untrimmed.
    EXPECT_EQ(values.delete_confirm_text.peek(), "  dele");
    on_close_delete_confirm(values);
    EXPECT_FALSE(values.delete_confirm_open.peek());
    EXPECT_EQ(values.delete_confirm_text.peek(), "");

    on_open_sign_out_confirm(values);
    EXPECT_TRUE(values.sign_out_confirm_open.peek());
    on_close_sign_out_confirm(values);
    EXPECT_FALSE(values.sign_out_confirm_open.peek());
}

// Signed out: both account actions sign out at once, with no request; twice is the same as once.
TEST_F(SettingsActions, WithoutASessionDeletionAndSignOutSignOutAtOnce) {
    const AccountValues account{context::login::make_session(),
                                reactive::Signal<AppScreen>(AppScreen{ScreenDashboard{}})};
    storage.save_cached_profile(storage::CachedProfile{"1", "Ann", "ann", "A", "", 0});
    values.delete_confirm_open.set(true);
    // "DELETE" in upper case, while the integration test types "delete".
    values.delete_confirm_text.set("DELETE");
    on_delete_account(values, account, services);
    EXPECT_FALSE(values.delete_confirm_open.peek());
    EXPECT_EQ(values.delete_confirm_text.peek(), "");
    const auto signed_out = [&] {
        return std::holds_alternative<ScreenLogin>(account.screen.peek());
    };
    ASSERT_TRUE(testing::wait_for(signed_out));
    EXPECT_EQ(account.screen.peek(), AppScreen{ScreenLogin{LoginState{LoginFresh{}}}});
    EXPECT_FALSE(storage.read_cached_profile().has_value());

    // Going back to the dashboard lets the signed_out check tell whether the next sign-outs run.
    account.screen.set(AppScreen{ScreenDashboard{}});
    values.sign_out_confirm_open.set(true);
    on_sign_out(values, account, services);
    on_sign_out(values, account, services);
    EXPECT_FALSE(values.sign_out_confirm_open.peek());
    // Three sign-outs in all, each removing both secrets and the profile.
    ASSERT_TRUE(testing::wait_for([&] { return credentials->calls.size() == 6u; }));
    // The 20 ms pump leaves time for any stray task to appear before live_tasks is checked.
    testing::pump_for(std::chrono::milliseconds(20));
    EXPECT_EQ(runtime.live_tasks(), 0u);
    EXPECT_TRUE(signed_out());
    EXPECT_EQ(account.screen.peek(), AppScreen{ScreenLogin{LoginState{LoginFresh{}}}});
    EXPECT_EQ(account.session.peek(), std::nullopt);
}

TEST_F(SettingsActions, SigningOutLocallyForgetsTheAccountAndKeepsTheSettings) {
    storage.save_stream_delay(3);
    storage.save_locale(Language::Fr);
    storage.save_cached_profile(storage::CachedProfile{"1", "Ann", "ann", "A", "", 0});
    storage.store_refresh_token("refresh");
    storage.store_ingest_secret("secret");
    const AccountValues account{context::login::SessionValue(session_with_token("tok")),
                                reactive::Signal<AppScreen>(AppScreen{ScreenDashboard{}})};
    // Running twice shows a second local sign-out changes nothing. The stream delay and locale
    // survive both, while the session, credentials and profile are gone.
    for (int i = 0; i < 2; ++i) {
        sign_out_locally(account, storage);
        EXPECT_EQ(account.session.peek(), std::nullopt);
        EXPECT_EQ(account.screen.peek(), AppScreen{ScreenLogin{LoginState{LoginFresh{}}}});
        EXPECT_TRUE(credentials->entries.empty());
        EXPECT_FALSE(storage.read_cached_profile().has_value());
        EXPECT_EQ(storage.read_stream_delay(), 3u);
        EXPECT_EQ(storage.read_locale(), Language::Fr);
    }
}

TEST(UpdateLine, FollowsTheStatusAndShowsOneV) {
    const texts::SettingsTexts& en = texts::settings_texts(Language::En);
    struct Case {
        UpdateStatus status;
        UpdateLine line;
    };
    // The version always shows with a single lowercase "v": "0.2.0" gains one, "v0.1.1" keeps its
    // own and "V1.0" is lowered. The modifier class follows the status, and the flag is true only
    // for an available update.
    const std::vector<Case> cases = {
        {UpdateIdle{}, {"", "settings__update-status", false}},
        {UpdateChecking{}, {"Checking…", "settings__update-status", false}},
        {UpdateUpToDate{},
         {"You're on the latest version.", "settings__update-status settings__update-status--ok",
          false}},
        {UpdateAvailable{"0.2.0"},
         {"Update available: v0.2.0", "settings__update-status settings__update-status--avail",
          true}},
        {UpdateAvailable{"v0.1.1"},
         {"Update available: v0.1.1", "settings__update-status settings__update-status--avail",
          true}},
        {UpdateAvailable{"V1.0"},
         {"Update available: v1.0", "settings__update-status settings__update-status--avail",
          true}},
        {UpdateFailed{},
         {"Couldn't check for updates. Try again later.",
          "settings__update-status settings__update-status--fail", false}},
    };
    for (const auto& c : cases) EXPECT_EQ(update_line(c.status, en), c.line) << c.line.message;
    // The German message is that language's table entry followed by the version, not fixed English
    // text.
    EXPECT_EQ(update_line(UpdateAvailable{"v2"}, texts::settings_texts(Language::De)).message,
              std::string(texts::settings_texts(Language::De)[26]) + "v2");
}

// The registration of a temporary configuration folder, as the switch sees it.
class AutostartSwitch : public ::testing::Test {
protected:
    testing::TempFolder temp;
    // With XDG_CONFIG_HOME pointed at the temporary folder, the entry is written to the path in
    // entry_file.
    testing::ScopedEnv config{"XDG_CONFIG_HOME", temp.path().string().c_str()};
    fs::path entry_file = temp.path() / "autostart" / "Plinthora.desktop";
    SettingsValues values;
};

TEST_F(AutostartSwitch, FlipsTheRegistrationAndShowsWhatReadsBack) {
    EXPECT_FALSE(load_autostart());
    on_toggle_autostart(values);
    EXPECT_TRUE(values.autostart.peek());
    EXPECT_TRUE(fs::exists(entry_file));
    EXPECT_TRUE(load_autostart());
    on_toggle_autostart(values);
    EXPECT_FALSE(values.autostart.peek());
    EXPECT_FALSE(fs::exists(entry_file));

    // An entry the session settings switched off reads off, and the switch turns it on again.
    fs::create_directories(entry_file.parent_path());
    // The entry file exists but its enabled key is false. It reads as off, and toggling turns it
    // on again.
    std::ofstream(entry_file) << "[Desktop Entry]\nExec=/x\nX-GNOME-Autostart-enabled=false\n";
    EXPECT_FALSE(load_autostart());
    on_toggle_autostart(values);
    EXPECT_TRUE(values.autostart.peek());
    EXPECT_TRUE(load_autostart());
}

// Whatever the change did, the switch shows what the registration reads back; when the question
// itself fails, it shows the flipped value. Without an entry it reads off and nothing is asked.
TEST(AutostartSwitchReadBack, ShowsWhatReadsBackAndTheFlippedValueWhenTheQuestionFails) {
    struct Case {
        const char* name;
        bool was_on;
        bool has_entry;
        bool change_works;
        std::optional<bool> reads_back;
        bool shown;
    };
    // What is shown is the read-back value when there is one, and otherwise the flipped old value.
    // With no entry nothing is called and the switch shows off, even though it was on.
    const std::vector<Case> cases = {
        {"enable works, reads on", false, true, true, true, true},
        {"enable fails, reads off", false, true, false, false, false},
        {"enable fails, read-back fails", false, true, false, std::nullopt, true},
        {"enable works, read-back fails", false, true, true, std::nullopt, true},
        {"disable fails, reads on", true, true, false, true, true},
        {"disable fails, read-back fails", true, true, false, std::nullopt, false},
        {"no entry", true, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> calls;
        const platform::autostart::AutostartEntry entry{"Plinthora", "/opt/p/plinthora"};
        const AutostartRegistration registration{
            .entry = [&]() -> std::optional<platform::autostart::AutostartEntry> {
                if (!c.has_entry) return std::nullopt;
                return entry;
            },
            .enable =
                [&](const auto& e) {
                    calls.push_back("enable " + e.path);
                    return c.change_works;
                },
            .disable =
                [&](const auto& e) {
                    calls.push_back("disable " + e.path);
                    return c.change_works;
                },
            .is_enabled =
                [&](const auto& e) {
                    calls.push_back("is_enabled " + e.path);
                    return c.reads_back;
                },
        };
        SettingsValues values;
        values.autostart.set(c.was_on);
        on_toggle_autostart(values, registration);
        EXPECT_EQ(values.autostart.peek(), c.shown);
        // When there is an entry, exactly two calls happen in this order: the change for the old
        // state, then the read-back.
        const std::vector<std::string> expected =
            !c.has_entry
                ? std::vector<std::string>{}
                : std::vector<std::string>{(c.was_on ? "disable " : "enable ") + entry.path,
                                           "is_enabled " + entry.path};
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(AutostartSwitch, AFolderThatCannotBeWrittenLeavesTheSwitchOff) {
    // A plain file named "autostart" stands where the folder must go, so the entry cannot be
    // created and the switch stays off.
    std::ofstream(temp.path() / "autostart") << "";
    on_toggle_autostart(values);
    EXPECT_FALSE(values.autostart.peek());
    EXPECT_FALSE(load_autostart());
}

}  // namespace
}  // namespace plinthora::hooks::settings
