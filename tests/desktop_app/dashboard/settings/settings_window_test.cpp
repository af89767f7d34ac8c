// The Settings page in the program's real window: every switch flipped by a real click, a delay
// typed into its field with real keys, the language changed for the whole window, both dialogs
// opened and confirmed against the fake backend, and the settings found again after a restart.
// Saves screenshots of the page and both dialogs, in English and German, when PL_SCREENSHOT_DIR
// is set.
#include "fakes/fake_backend.hpp"
#include "fakes/wire_server.hpp"
#include "support/becomes.hpp"
#include "support/main_loop.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"
#include "support/ui.hpp"
#include "texts/texts.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace plinthora::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Returns nullopt when the file does not exist, so a check for "0" can tell a file never written
// from one written empty. The whole file is read in binary mode, with no trimming or newline
// translation, so a saved value must match exactly, with no trailing newline.
std::optional<std::string> file_text(const fs::path& path) {
    if (!fs::exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The same session on every call. The refused-deletion test compares the live session with a fresh
// signed_in() to prove it was left untouched, and the delete test expects its session_token in the
// Authorization header.
Session signed_in() {
    Session session;
    session.twitch_user_id = "424242";
    session.session_token = "session-token-1";
    session.access_token = "access-token-1";
    session.profile.display = "Streamer_Name";
    session.profile.login = "streamer_name";
    // Not = "S": g++ 12 warns wrongly (-Wrestrict) on that assignment once inlined here.
    session.profile.initial.assign(1, 'S');
    return session;
}

// Where each control sits in the grid of cards (account, language, autostart, delay, chat,
// updates, danger zone), so the selectors do not depend on the language.
const std::string autostart_switch = ".settings__grid > :nth-child(3) .settings__toggle";
// The three chat-list selectors pick by position, first to third. The Case table in the switch
// test relies on that order matching the second to fourth fields of storage::ChatPrefs.
const std::string master_switch = ".settings__setting--master .settings__toggle";
const std::string open_switch = ".settings__chat-list > :nth-child(1) .settings__toggle";
const std::string locked_switch = ".settings__chat-list > :nth-child(2) .settings__toggle";
const std::string result_switch = ".settings__chat-list > :nth-child(3) .settings__toggle";
const std::string update_switch = ".settings__grid > :nth-child(6) .settings__toggle";
const std::string check_button = ".settings__grid > :nth-child(6) .settings__btn--ghost";
const std::string delete_button = ".settings__setting--danger .settings__btn--destructive";
const std::string account_sign_out = ".settings__grid > :nth-child(1) .settings__btn";

// The app on a virtual clock that no test moves, signed in on the Settings page, with the
// backend, the product site and the autostart folder all the test's own.
class SettingsWindow : public ::testing::Test {
protected:
    // The product site is pointed at the test's WireServer before the app opens, so the update
    // check at start reads v0.1.1 from it.
    void SetUp() override {
        test.services.settings.product_site = site.origin();
        open_app();
    }
    // Closes the window while the backend, the site and the scoped environment variables are still
    // alive.
    void TearDown() override { ui.reset(); }

    // Used both by SetUp and by the restart tests. The old window is dropped before the new one is
    // built on the same services and folders, so a restart reads back only what the first run
    // saved. The session is set before the screen and the page, and settle() lets the Settings
    // page render before any query.
    void open_app() {
        ui.reset();
        ui = std::make_unique<AppInWindow>(test.services);
        ASSERT_TRUE(ui->opened()) << "no display";
        ASSERT_TRUE(ui->wait_revealed());
        ui->app().session().set(signed_in());
        ui->app().screen().set(AppScreen{ScreenDashboard{}});
        ui->app().nav_page().set(NavPage::Settings);
        ui->settle();
    }

    // Settles first so every pending render has reached the page. Values come back JSON-encoded,
    // so strings arrive quoted, as in "\"false\"". A failed evaluation becomes "<error>", which
    // matches no expected value, so the comparison fails.
    std::string js(const std::string& expression) {
        ui->settle();
        return eval(ui->window(), expression).value_or("<error>");
    }
    // What the page shows after an input, once it has come.
    ::testing::AssertionResult shows(const std::string& expression, const std::string& expected) {
        return page_becomes(*ui, expression, expected);
    }
    bool click_on(const std::string& selector) { return click(ui->window(), selector); }
    bool type(const std::string& text) { return type_text(ui->window(), text, 20); }
    bool key(const std::string& name) { return press_key(ui->window(), name); }
    // The selector is spliced between single quotes, so it must not contain one. aria-pressed is a
    // string attribute, so the result reads "\"true\"" or "\"false\"", and "null" if the attribute
    // is absent.
    std::string pressed(const std::string& selector) {
        return "document.querySelector('" + selector + "').getAttribute('aria-pressed')";
    }
    ::testing::AssertionResult dialogs_become(int count) {
        return shows("document.querySelectorAll('.settings__modal').length", std::to_string(count));
    }
    const hooks::settings::SettingsValues& settings() { return ui->app().settings(); }
    fs::path data(const char* name) const { return folder.path() / "Plinthora" / name; }

    // Saves one screenshot per language, suffixed "-en" and "-de". It then restores the language
    // that was set, so the test goes on unchanged after it.
    void shoot(const std::string& name) {
        const Language was = ui->app().language().peek();
        for (const Language language : {Language::En, Language::De}) {
            ui->app().language().set(language);
            ui->settle();
            EXPECT_TRUE(save_screenshot(ui->window(),
                                        name + "-" + (language == Language::En ? "en" : "de")));
        }
        ui->app().language().set(was);
        ui->settle();
    }

    // Declaration order matters: worker reads backend's URL and config_env reads config's path, so
    // each must come after what it uses. clock and folder must also exist before test is built
    // from them.
    fakes::FakeBackend backend;
    ScopedEnv worker{"PL_WORKER_URL", backend.base_url().c_str()};
    fakes::WireServer site{[](const fakes::RecordedRequest&) {
        return fakes::Reply{.status = 200, .body = R"({"version":"v0.1.1"})"};
    }};
    TempFolder config;
    // Sending XDG_CONFIG_HOME to the temp folder makes the app write its autostart entry under
    // config, where the tests look for it.
    ScopedEnv config_env{"XDG_CONFIG_HOME", config.path().string().c_str()};
    reactive::VirtualClock clock{1'700'000'000'000};
    TempFolder folder;
    TestServices test{clock, folder.path()};
    std::unique_ptr<AppInWindow> ui;
};

// First checks the card labels, in order, in English. Then, for each language, the page must not
// scroll sideways. No element may end past 16 px inside the content's width (plus 0.5 for
// sub-pixel rounding), and the document must be exactly 600 px wide.
TEST_F(SettingsWindow, ThePageFitsTheWindowInEveryLanguage) {
    EXPECT_EQ(js("[...document.querySelectorAll('.settings__card')].map(e => e.dataset.label)"),
              R"(["Account","Language","Auto Start","Stream Delay","Chat Announcements",)"
              R"("Auto Update","Danger Zone"])");
    for (const Language language : texts::all_languages) {
        ui->app().language().set(language);
        EXPECT_EQ(js("(function(){var c=document.querySelector('.nav__content');"
                     "var over=[...document.querySelectorAll('.settings *')].filter(e => "
                     "e.getBoundingClientRect().right > c.clientWidth - 16 + 0.5).length;"
                     "return [c.scrollWidth === c.clientWidth, over, "
                     "document.documentElement.scrollWidth];})()"),
                  "[true,0,600]")
            << texts::language_code(language);
    }
    ui->app().language().set(Language::En);
    shoot("settings-page-top");
    // Scrolls so the fifth card (chat announcements) sits 8 px below the top of the content.
    js("document.querySelector('.nav__content').scrollTop = "
       "document.querySelector('.settings__grid > :nth-child(5)').offsetTop - 8");
    shoot("settings-page-middle");
    // A scrollTop far past the end is clamped to the maximum, which shows the bottom of the page.
    js("document.querySelector('.nav__content').scrollTop = 1e6");
    shoot("settings-page-bottom");
}

// Each autostart click must reach three places in turn: the setting, the switch's aria-pressed,
// and the desktop entry file under the config folder, which appears on and disappears off.
TEST_F(SettingsWindow, EverySwitchFollowsTheStateAfterARealClick) {
    const fs::path entry = config.path() / "autostart" / "Plinthora.desktop";
    const auto entry_exists = [&] { return fs::exists(entry); };
    ASSERT_EQ(js(pressed(autostart_switch)), "\"false\"");
    ASSERT_TRUE(click_on(autostart_switch));
    EXPECT_TRUE(becomes([&] { return settings().autostart.peek(); }, true));
    EXPECT_TRUE(shows(pressed(autostart_switch), "\"true\""));
    EXPECT_TRUE(becomes(entry_exists, true));
    ASSERT_TRUE(click_on(autostart_switch));
    EXPECT_TRUE(shows(pressed(autostart_switch), "\"false\""));
    EXPECT_TRUE(becomes(entry_exists, false));

    // The selector is a reference, which stays valid because it names a namespace-scope string.
    struct Case {
        const std::string& selector;
        storage::ChatPrefs after;
    };
    // Starting from all four true, each click flips one field. master turns the first off, then
    // the three list switches turn off in turn. A last master click turns the first back on while
    // the other three stay off.
    const std::vector<Case> chat = {
        {master_switch, {false, true, true, true}},   {open_switch, {false, false, true, true}},
        {locked_switch, {false, false, false, true}}, {result_switch, {false, false, false, false}},
        {master_switch, {true, false, false, false}},
    };
    for (const Case& c : chat) {
        ASSERT_TRUE(click_on(c.selector)) << c.selector;
        // Both the live setting and what storage reads back must match after each click, so every
        // click is saved at once.
        EXPECT_TRUE(becomes([&] { return settings().chat_prefs.peek(); }, c.after)) << c.selector;
        EXPECT_TRUE(becomes([&] { return test.services.storage.read_chat_prefs(); }, c.after))
            << c.selector;
    }
    // With master back on, the three list switches still show their own off state, and the list
    // carries no modifier class.
    EXPECT_TRUE(
        shows("[...document.querySelectorAll('.settings__chat-list .settings__toggle')]"
              ".map(e => e.getAttribute('aria-pressed'))",
              R"(["false","false","false"])"));
    EXPECT_TRUE(shows("document.querySelector('.settings__chat-list').className",
                      "\"settings__chat-list\""));

    // Auto update starts on. One click saves "0" to auto_update.txt.
    ASSERT_EQ(js(pressed(update_switch)), "\"true\"");
    ASSERT_TRUE(click_on(update_switch));
    EXPECT_TRUE(shows(pressed(update_switch), "\"false\""));
    EXPECT_TRUE(becomes([&] { return file_text(data("auto_update.txt")); }, "0"));
}

// At zero, the first step button is disabled and no number field is rendered. Three increases
// bring the field in showing 3, and the value is saved to stream_delay.txt.
TEST_F(SettingsWindow, TheDelayIsSteppedAndTypedIntoItsField) {
    const auto delay = [&] { return settings().stream_delay.peek(); };
    const auto saved = [&] { return file_text(data("stream_delay.txt")); };
    const std::string field = "document.querySelector('.settings__number').value";
    const std::string focused = "document.activeElement.className";
    ASSERT_EQ(delay(), 0u);
    EXPECT_EQ(js("document.querySelector('.settings__step').disabled"), "true");
    EXPECT_EQ(js("document.querySelectorAll('.settings__number').length"), "0");
    ASSERT_TRUE(click_on(".settings__step[aria-label=increase]"));
    ASSERT_TRUE(click_on(".settings__step[aria-label=increase]"));
    ASSERT_TRUE(click_on(".settings__step[aria-label=increase]"));
    EXPECT_TRUE(becomes(delay, 3u));
    EXPECT_TRUE(becomes(saved, "3"));
    EXPECT_TRUE(shows(field, "\"3\""));

    // Backspace over the 3 and type 5: the field keeps its focus on the way and the delay
    // follows the digit.
    ASSERT_TRUE(click_on(".settings__number"));
    ASSERT_TRUE(shows(focused, "\"settings__number\""));
    // End puts the caret after the 3, so BackSpace removes it.
    ASSERT_TRUE(key("End"));
    ASSERT_TRUE(key("BackSpace"));
    // The page has sent the program the empty field before it answers with it.
    EXPECT_TRUE(shows(field, "\"\""));
    // An empty field changes neither the delay nor the saved file; both stay at 3.
    EXPECT_EQ(delay(), 3u);
    EXPECT_EQ(saved(), "3");
    EXPECT_EQ(js(focused), "\"settings__number\"");
    ASSERT_TRUE(type("5"));
    EXPECT_TRUE(becomes(delay, 5u));
    EXPECT_TRUE(becomes(saved, "5"));
    EXPECT_EQ(js(focused), "\"settings__number\"");

    // More than ten shows ten.
    ASSERT_TRUE(type("0"));
    EXPECT_TRUE(becomes(delay, 10u));
    EXPECT_TRUE(becomes(saved, "10"));
    EXPECT_TRUE(shows(field, "\"10\""));
    EXPECT_TRUE(
        shows("document.querySelector('.settings__step[aria-label=increase]').disabled", "true"));
    ASSERT_TRUE(click_on(".settings__step[aria-label=decrease]"));
    EXPECT_TRUE(becomes(delay, 9u));
    EXPECT_EQ(js("document.querySelector('.settings__num-label').textContent"), "\"minutes\"");
    js("document.querySelector('.nav__content').scrollTop = "
       "document.querySelector('.settings__grid > :nth-child(4)').offsetTop - 8");
    shoot("settings-delay");
}

// All the texts that the window shows, and the data labels of the cards.
std::string shown_texts() {
    return "(function(){var out=[];var w=document.createTreeWalker(document.querySelector('.app'),"
           "NodeFilter.SHOW_TEXT);while(w.nextNode()){var t=w.currentNode.textContent;"
           "if(t.trim())out.push(t);}"
           "document.querySelectorAll('[data-label],[aria-label],[title]').forEach(e=>{"
           "['data-label','aria-label','title'].forEach(a=>{if(e.hasAttribute(a))"
           "out.push(e.getAttribute(a));});});return out;})()";
}

TEST_F(SettingsWindow, ChoosingALanguageChangesEveryTextOfTheWindowAndIsKept) {
    const auto shown = [&] {
        return nlohmann::json::parse(js(shown_texts())).get<std::vector<std::string>>();
    };
    const std::vector<std::string> english = shown();
    // The fourth language button is German. The choice must reach the app's language, locale.txt
    // and the active button's code.
    ASSERT_TRUE(click_on(".settings__lang:nth-child(4)"));
    EXPECT_TRUE(becomes([&] { return ui->app().language().peek(); }, Language::De));
    EXPECT_TRUE(becomes([&] { return file_text(data("locale.txt")); }, "de"));
    EXPECT_TRUE(
        shows("document.querySelector('.settings__lang--active .settings__lang-code')"
              ".textContent",
              "\"DE\""));
    const std::vector<std::string> german = shown();
    // A set, for the membership checks below.
    const std::set<std::string> now(german.begin(), german.end());

    // Every text of the page and of the frame that German words differently has changed.
    const auto& en = texts::settings_texts(Language::En);
    const auto& de = texts::settings_texts(Language::De);
    const auto& nav_en = texts::nav_texts(Language::En);
    const auto& nav_de = texts::nav_texts(Language::De);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i < 38; ++i) {
        if (i == 8 || i == 9 || i == 10 || (i >= 24 && i <= 28)) continue;  // state-dependent
        pairs.emplace_back(en[i], de[i]);
    }
    for (std::size_t i = 0; i < nav_en.count; ++i) pairs.emplace_back(nav_en[i], nav_de[i]);
    int changed = 0;
    // Every German text must be on screen. Where it differs from the English one, the English must
    // be gone. More than 30 changed pairs proves most of the page was translated.
    for (const auto& [before, after] : pairs) {
        EXPECT_TRUE(now.contains(after)) << after;
        if (before != after) {
            EXPECT_FALSE(now.contains(before)) << before;
            ++changed;
        }
    }
    EXPECT_GT(changed, 30);
    EXPECT_NE(english, german);
    shoot("settings-language");

    // The next start opens in German.
    open_app();
    // After the restart the language comes from the saved locale.txt. The first card's label is
    // compared JSON-encoded, because js() returns JSON.
    EXPECT_EQ(ui->app().language().peek(), Language::De);
    EXPECT_EQ(js("document.querySelector('.settings__card').dataset.label"),
              nlohmann::json(std::string(de[0])).dump());
}

// The update check at start must reach UpdateAvailable first. Resetting the status to idle hides
// the status line, so the manual check is the one that brings it back.
TEST_F(SettingsWindow, TheUpdateCheckShowsOneVAndOffersTheDownload) {
    // The start check has run against the test's site already.
    ASSERT_TRUE(wait_for(
        [&] { return std::holds_alternative<UpdateAvailable>(settings().update_status.peek()); }));
    settings().update_status.set(UpdateStatus{UpdateIdle{}});
    EXPECT_EQ(js("document.querySelectorAll('.settings__update-status').length"), "0");
    ASSERT_TRUE(click_on(check_button));
    ASSERT_TRUE(shows("document.querySelector('.settings__update-status')?.textContent",
                      "\"Update available: v0.1.1\""));
    EXPECT_TRUE(std::holds_alternative<UpdateAvailable>(settings().update_status.peek()));
    EXPECT_EQ(js("document.querySelector('.settings__version').textContent"), "\"v0.1.0\"");
    // The accent button offers the download. It must open exactly one URL, the site's #download
    // anchor, recorded in test.opened.
    ASSERT_TRUE(click_on(".settings__btn--accent"));
    EXPECT_TRUE(becomes([&] { return *test.opened; },
                        std::vector<std::string>{site.origin() + "/#download"}));
}

TEST_F(SettingsWindow, TheDeleteDialogDeletesOnlyAfterTheWordIsTyped) {
    // A cached profile is stored so the test can show the deletion clears it.
    test.services.storage.save_cached_profile(
        storage::CachedProfile{"424242", "Streamer_Name", "streamer_name", "S", "", 0});
    const std::string confirm = ".settings__actions .settings__btn--destructive";
    const auto deletions = [&] { return backend.requests_to("/v1/account/delete").size(); };
    ASSERT_TRUE(click_on(delete_button));
    ASSERT_TRUE(dialogs_become(1));
    EXPECT_EQ(js("document.querySelector('" + confirm + "').disabled"), "true");
    shoot("settings-dialog-delete");
    // A click in the box does not close it; the disabled button does nothing.
    ASSERT_TRUE(click_on(".settings__modal-title"));
    ASSERT_TRUE(click_on(confirm));
    EXPECT_EQ(deletions(), 0u);

    ASSERT_TRUE(click_on(".settings__confirm-field"));
    ASSERT_TRUE(shows("document.activeElement.className", "\"settings__confirm-field\""));
    // One letter short of the word. The button stays disabled, and a click sends no request.
    ASSERT_TRUE(type("delet"));
    EXPECT_TRUE(becomes([&] { return settings().delete_confirm_text.peek(); }, "delet"));
    EXPECT_EQ(js("document.querySelector('.settings__confirm-field').className"),
              "\"settings__confirm-field\"");
    ASSERT_TRUE(click_on(confirm));
    EXPECT_EQ(deletions(), 0u);
    ASSERT_TRUE(click_on(".settings__confirm-field"));
    // End makes the typed "e" append to "delet" instead of going in where the click put the caret.
    ASSERT_TRUE(key("End"));
    ASSERT_TRUE(type("e"));
    EXPECT_TRUE(shows("document.querySelector('.settings__confirm-field').className",
                      "\"settings__confirm-field settings__confirm-field--matched\""));
    EXPECT_EQ(js("document.querySelector('.settings__confirm-field').value"), "\"delete\"");
    EXPECT_TRUE(shows("document.querySelector('" + confirm + "').disabled", "false"));
    shoot("settings-dialog-delete-typed");

    // Confirming closes the dialog and clears the typed text. It then leads to a fresh sign-in
    // screen with no session and no cached profile. Exactly one delete request is sent, carrying
    // the session token as a Bearer token.
    ASSERT_TRUE(click_on(confirm));
    EXPECT_TRUE(dialogs_become(0));
    EXPECT_TRUE(becomes([&] { return settings().delete_confirm_text.peek(); }, ""));
    ASSERT_TRUE(becomes(
        [&] { return std::holds_alternative<ScreenLogin>(ui->app().screen().peek()); }, true));
    ui->settle();
    EXPECT_EQ(ui->app().screen().peek(), AppScreen{ScreenLogin{LoginState{LoginFresh{}}}});
    EXPECT_EQ(ui->app().session().peek(), std::nullopt);
    EXPECT_FALSE(test.services.storage.read_cached_profile().has_value());
    const auto requests = backend.requests_to("/v1/account/delete");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer session-token-1");
    EXPECT_EQ(js("document.querySelectorAll('.login').length"), "1");
    EXPECT_EQ(js("document.querySelectorAll('.settings').length"), "0");
}

TEST_F(SettingsWindow, ARefusedDeletionLeavesTheStreamerSignedIn) {
    // The backend answers the deletion with 500.
    backend.script("/v1/account/delete", fakes::Reply{.status = 500, .body = "down"});
    // The update check at start is over, so that the deletion's task is the only one to end.
    ASSERT_TRUE(becomes(
        [&] { return std::holds_alternative<UpdateAvailable>(settings().update_status.peek()); },
        true));
    // Baseline task count, taken once the start check is over. The deletion's task ending brings
    // the count back to it.
    const std::size_t tasks = ui->runtime().live_tasks();
    ASSERT_TRUE(click_on(delete_button));
    ASSERT_TRUE(click_on(".settings__confirm-field"));
    ASSERT_TRUE(shows("document.activeElement.className", "\"settings__confirm-field\""));
    // Upper-case "DELETE" enables the button too, so the word is matched without regard to case.
    ASSERT_TRUE(type("DELETE"));
    ASSERT_TRUE(
        shows("document.querySelector('.settings__actions .settings__btn--destructive')"
              ".disabled",
              "false"));
    ASSERT_TRUE(click_on(".settings__actions .settings__btn--destructive"));
    EXPECT_TRUE(dialogs_become(0));
    ASSERT_TRUE(becomes([&] { return backend.requests_to("/v1/account/delete").size(); }, 1u));
    ASSERT_TRUE(becomes([&] { return ui->runtime().live_tasks(); }, tasks));
    ui->settle();
    // After the refused request, the session is the original one and the Settings page is still
    // shown.
    EXPECT_EQ(ui->app().session().peek(), signed_in());
    EXPECT_EQ(js("document.querySelectorAll('.settings').length"), "1");
}

// The dialog closes three ways. A click in its body keeps it open. A click at a point of the
// window away from the box closes it, and so does the cancel button, with the session kept. Only
// the sign-out button signs out: it leads to a fresh sign-in screen and sends one revoke request.
TEST_F(SettingsWindow, TheSignOutDialogSignsOutToTheFreshSignInScreen) {
    ASSERT_TRUE(click_on(account_sign_out));
    ASSERT_TRUE(dialogs_become(1));
    EXPECT_EQ(js("document.querySelector('.settings__modal-title em').textContent"),
              "\"Plinthora\"");
    shoot("settings-dialog-sign-out");
    ASSERT_TRUE(click_on(".settings__modal-body"));
    EXPECT_EQ(js("document.querySelectorAll('.settings__modal').length"), "1");
    ASSERT_TRUE(click_at(ui->window(), Point{8, 400}));
    EXPECT_TRUE(dialogs_become(0));
    ASSERT_TRUE(click_on(account_sign_out));
    ASSERT_TRUE(click_on(".settings__btn--ghost:not(.settings__btn--center)"));
    EXPECT_TRUE(dialogs_become(0));
    EXPECT_TRUE(ui->app().session().peek().has_value());

    ASSERT_TRUE(click_on(account_sign_out));
    ASSERT_TRUE(click_on(".settings__btn--signout"));
    EXPECT_TRUE(dialogs_become(0));
    ASSERT_TRUE(becomes(
        [&] { return std::holds_alternative<ScreenLogin>(ui->app().screen().peek()); }, true));
    ui->settle();
    EXPECT_EQ(ui->app().screen().peek(), AppScreen{ScreenLogin{LoginState{LoginFresh{}}}});
    EXPECT_EQ(ui->app().session().peek(), std::nullopt);
    EXPECT_EQ(backend.requests_to("/v1/session/revoke").size(), 1u);
    EXPECT_EQ(js("document.querySelectorAll('.login').length"), "1");
}

// Each change is awaited on disk or in storage before the restart. After open_app the settings and
// the switches must show the saved values. With auto update off, the update status is idle.
TEST_F(SettingsWindow, SettingsChangedInTheWindowSurviveARestart) {
    // Each change is saved before the window closes.
    const storage::Storage& storage = test.services.storage;
    ASSERT_TRUE(click_on(autostart_switch));
    ASSERT_TRUE(becomes(
        [&] { return fs::exists(config.path() / "autostart" / "Plinthora.desktop"); }, true));
    ASSERT_TRUE(click_on(".settings__step[aria-label=increase]"));
    ASSERT_TRUE(click_on(".settings__step[aria-label=increase]"));
    ASSERT_TRUE(becomes([&] { return file_text(data("stream_delay.txt")); }, "2"));
    ASSERT_TRUE(click_on(open_switch));
    ASSERT_TRUE(becomes([&] { return storage.read_chat_prefs(); },
                        storage::ChatPrefs{true, false, true, true}));
    ASSERT_TRUE(click_on(update_switch));
    ASSERT_TRUE(becomes([&] { return file_text(data("auto_update.txt")); }, "0"));
    // The fifth language button is French, saved as "fr".
    ASSERT_TRUE(click_on(".settings__lang:nth-child(5)"));
    ASSERT_TRUE(becomes([&] { return file_text(data("locale.txt")); }, "fr"));

    open_app();
    EXPECT_TRUE(settings().autostart.peek());
    EXPECT_EQ(settings().stream_delay.peek(), 2u);
    EXPECT_EQ(settings().chat_prefs.peek(), (storage::ChatPrefs{true, false, true, true}));
    EXPECT_FALSE(settings().auto_update.peek());
    EXPECT_EQ(settings().update_status.peek(), UpdateStatus{UpdateIdle{}});
    EXPECT_EQ(ui->app().language().peek(), Language::Fr);
    EXPECT_EQ(js(pressed(autostart_switch)), "\"true\"");
    EXPECT_EQ(js(pressed(open_switch)), "\"false\"");
    EXPECT_EQ(js(pressed(update_switch)), "\"false\"");
    EXPECT_EQ(js("document.querySelector('.settings__number').value"), "\"2\"");
}

}  // namespace
}  // namespace plinthora::testing
