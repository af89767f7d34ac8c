// The root component without a window: the values it starts with (read from the user's files),
// its first tree, and which writes render it again.
#include "wrapper/app.hpp"

#include "html/query.hpp"
#include "support/headless_app.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace plinthora::wrapper {
namespace {

using testing::HeadlessApp;

// Returns the text of the single element with the class. When there is none or more than one, it
// returns the count in angle brackets, such as "<0>" or "<2>", so the failure message shows what
// went wrong.
std::string only_class(const html::Node& tree, std::string_view cls) {
    const auto found = html::find_by_class(tree, cls);
    return found.size() == 1 ? html::text_content(found[0])
                             : "<" + std::to_string(found.size()) + ">";
}

TEST(App, FirstTreeIsTheHeadTheOfflineTitleBarAndTheSplash) {
    HeadlessApp h;
    ASSERT_NE(h.app, nullptr);
    // The head counts are pinned exactly, so an added or lost tag fails here.
    EXPECT_EQ(html::find_by_tag(h.last, "link").size(), 47u);
    EXPECT_EQ(html::find_by_tag(h.last, "style").size(), 1u);
    const auto dots = html::find_by_class(h.last, "title-bar__dot");
    ASSERT_EQ(dots.size(), 2u);
    for (const auto& dot : dots) {
        // Both link dots start offline.
        EXPECT_EQ(dot.attribute("class"), "title-bar__dot title-bar__dot--offline");
    }
    EXPECT_EQ(html::find_by_class(h.last, "splash").size(), 1u);
    EXPECT_EQ(only_class(h.last, "status"), "Awaiting connections");
    EXPECT_TRUE(std::holds_alternative<ScreenSplash>(h.app->screen().peek()));
    // The remaining checks pin each starting value: the splash screen, the Live Match tab, no
    // session, and not signing in.
    EXPECT_EQ(h.app->nav_page().peek(), NavPage::LiveMatch);
    EXPECT_FALSE(h.app->session().peek());
    EXPECT_FALSE(h.app->signing_in().peek());
    const auto& live = h.app->live_match();
    EXPECT_EQ(live.stage.peek(), MatchStage::OpenLeague);
    EXPECT_EQ(live.champion_initials.peek(), "?");
    EXPECT_EQ(live.game_clock.peek(), "—");
    EXPECT_EQ(live.countdown.peek(), "0:30");
    EXPECT_EQ(h.app->history().page.peek(), 1u);
    EXPECT_TRUE(h.app->help().attach_diagnostics.peek());
    EXPECT_EQ(h.app->splash().step.peek().kind, SplashStepKind::Idle);
    // The start-up guard goes to the page once, after the first render.
    EXPECT_EQ(h.desktop.scripts, 1);
}

// Each case pairs a set of user files with the values the app must start from.
TEST(App, InitialValuesComeFromTheUsersFiles) {
    struct Case {
        std::map<std::string, std::string> files;
        Language language;
        bool auto_update;
        std::uint32_t stream_delay;
        storage::ChatPrefs chat;
    };
    // Default ChatPrefs are the all-on state that every rejected or missing chat file falls back
    // to.
    const storage::ChatPrefs all_on{};
    // These cases cover what the files accept. " fr\n" is trimmed and gives Fr, while "FR" falls
    // back to En. Only "0" after trimming turns updates off; "00", "false" and "" leave them on. A
    // delay of "25" becomes 10 and "abc" becomes 0. The three-key chat object is ignored, but the
    // four-key one is applied.
    const std::vector<Case> cases = {
        {{}, Language::En, true, 0, all_on},
        {{{"locale.txt", " fr\n"}, {"auto_update.txt", "0\n"}, {"stream_delay.txt", "25"}},
         Language::Fr,
         false,
         10,
         all_on},
        {{{"locale.txt", "FR"}, {"auto_update.txt", "00"}, {"stream_delay.txt", "abc"}},
         Language::En,
         true,
         0,
         all_on},
        {{{"locale.txt", "en"}, {"auto_update.txt", "false"}, {"chat.json", "{not json"}},
         Language::En,
         true,
         0,
         all_on},
        {{{"locale.txt", "pt-BR"},
          {"auto_update.txt", ""},
          {"stream_delay.txt", "3"},
          {"chat.json", R"({"master":true,"open":false,"locked":true})"}},
         Language::Pt,
         true,
         3,
         all_on},
        {{{"locale.txt", "de"},
          {"chat.json", R"({"master":false,"open":true,"locked":false,"result":true})"}},
         Language::De,
         true,
         0,
         storage::ChatPrefs{false, true, false, true}},
    };
    for (const Case& c : cases) {
        HeadlessApp h(c.files);
        // std::map orders its entries by file name, so the trace shows auto_update.txt's content
        // when that file is present.
        SCOPED_TRACE(c.files.empty() ? "no files" : c.files.begin()->second);
        EXPECT_EQ(h.app->language().peek(), c.language);
        EXPECT_EQ(h.app->settings().auto_update.peek(), c.auto_update);
        EXPECT_EQ(h.app->settings().stream_delay.peek(), c.stream_delay);
        EXPECT_EQ(h.app->settings().chat_prefs.peek(), c.chat);
        // With automatic updates on, the first render already shows the check under way.
        EXPECT_EQ(std::holds_alternative<UpdateChecking>(h.app->settings().update_status.peek()),
                  c.auto_update);
        // Autostart starts off whatever the files hold.
        EXPECT_FALSE(h.app->settings().autostart.peek());
    }
}

TEST(App, SigningInRendersOnlyWhileTheSignInScreenShowsIt) {
    HeadlessApp h;
    h.app->screen().set(AppScreen{ScreenDashboard{}});
    ASSERT_TRUE(h.rendered_again());
    // Settle first so the next rendered_again reports only the signing_in write.
    h.settle();
    h.app->signing_in().set(true);
    // On the dashboard, signing_in is not read, so writing it causes no render.
    EXPECT_FALSE(h.rendered_again());

    h.app->screen().set(AppScreen{ScreenLogin{LoginState{LoginFresh{}}}});
    ASSERT_TRUE(h.rendered_again());
    h.app->signing_in().set(false);
    // On the sign-in screen, the same value is read and re-renders the tree.
    EXPECT_TRUE(h.rendered_again());
    // The navigation page is read only on the dashboard.
    h.settle();
    h.app->nav_page().set(NavPage::Help);
    // Off the dashboard, a new navigation page causes no render.
    EXPECT_FALSE(h.rendered_again());
}

TEST(App, EveryShownValueRendersAgainWhateverTheScreen) {
    HeadlessApp h;  // on the splash screen
    const App& app = *h.app;
    // Each write touches a value shown on some screen, while the app stays on the splash.
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"stage", [&] { app.live_match().stage.set(MatchStage::Live); }},
        {"bug_what", [&] { app.help().bug_what.set("x"); }},
        {"riot_legal_open", [&] { app.help().riot_legal_open.set(true); }},
        {"stream_delay", [&] { app.settings().stream_delay.set(4); }},
        {"delete_confirm_text", [&] { app.settings().delete_confirm_text.set("x"); }},
        {"filter", [&] { app.history().filter.set(2); }},
        {"open_row", [&] { app.history().open_row.set(0); }},
        {"server", [&] { app.links().server.set(LinkStatus::Online); }},
        {"attempt", [&] { app.splash().attempt.set(3); }},
        {"language", [&] { app.language().set(Language::De); }},
    };
    for (const auto& [name, write] : writes) {
        // Settle before each write so that rendered_again answers for that write alone.
        h.settle();
        write();
        EXPECT_TRUE(h.rendered_again()) << name;
    }
    // The language write comes last, so the splash status is now in German.
    EXPECT_EQ(only_class(h.last, "status"), "Warte auf Verbindungen");
}

TEST(App, TheDashboardShowsTheChosenTabAndKeepsItAcrossASignOut) {
    HeadlessApp h;
    h.app->screen().set(AppScreen{ScreenDashboard{}});
    h.app->nav_page().set(NavPage::Stats);
    // Used here only to bring the tree up to date; the result is not checked.
    h.rendered_again();
    const auto active = html::find_by_class(h.last, "nav__tab--active");
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(html::text_content(active[0]), "Stats");
    EXPECT_EQ(html::find_by_class(h.last, "nav__tab").size(), 6u);

    h.app->screen().set(AppScreen{ScreenLogin{LoginState{LoginFresh{}}}});
    h.rendered_again();
    // The sign-in screen has no navigation at all.
    EXPECT_TRUE(html::find_by_class(h.last, "nav").empty());
    h.app->screen().set(AppScreen{ScreenDashboard{}});
    h.rendered_again();
    // Stats is still the active tab after the round trip through the sign-in screen.
    EXPECT_EQ(html::text_content(html::find_by_class(h.last, "nav__tab--active").at(0)), "Stats");
}

TEST(App, EveryScreenHasOneMainLandmark) {
    HeadlessApp h;
    const auto expect_one_main = [&](const char* screen) {
        const auto mains = html::find_by_tag(h.last, "main");
        ASSERT_EQ(mains.size(), 1u) << screen;
        // Each screen renders exactly one main element, always with the class app__content.
        EXPECT_EQ(mains[0].attribute("class"), "app__content") << screen;
    };
    expect_one_main("splash");
    h.app->screen().set(AppScreen{ScreenLogin{LoginState{LoginFresh{}}}});
    h.rendered_again();
    expect_one_main("sign-in");
    h.app->screen().set(AppScreen{ScreenDashboard{}});
    h.rendered_again();
    expect_one_main("dashboard");
    EXPECT_EQ(html::find_by_class(h.last, "nav__content").size(), 1u);
}

TEST(App, TitleBarActions) {
    HeadlessApp h;
    const auto header = html::find_by_tag(h.last, "header").at(0);
    // The header's mousedown handler is what starts a window drag.
    const auto drag = html::handler_id(header, html::Event::MouseDown);
    ASSERT_TRUE(drag);
    EXPECT_TRUE(h.root->dispatch(*drag, "mousedown", ""));
    h.desktop.fullscreen = true;
    // The second press happens while full screen, and the calls checked below record only one
    // move.
    EXPECT_TRUE(h.root->dispatch(*drag, "mousedown", ""));
    const auto buttons = html::find_by_class(h.last, "title-bar__ctrl");
    ASSERT_EQ(buttons.size(), 2u);
    // The first control minimizes and the second closes, as the recorded order shows.
    h.root->dispatch(*html::handler_id(buttons[0], html::Event::Click), "click", "");
    h.root->dispatch(*html::handler_id(buttons[1], html::Event::Click), "click", "");
    // No move while full-screen.
    EXPECT_EQ(h.desktop.calls, (std::vector<std::string>{"move", "minimize", "close"}));
    // Both blocks stop mousedown, so pressing the status area or the controls never reaches the
    // header's drag handler.
    for (const char* block : {"title-bar__status", "title-bar__controls"}) {
        EXPECT_TRUE(html::stops(html::find_by_class(h.last, block).at(0), html::Event::MouseDown));
    }
}

}  // namespace
}  // namespace plinthora::wrapper
