// The root component: it owns every reactive value of the program, created in one fixed order on
// its first render (member order is that order), starts the background work, and renders the
// document head, the title bar and the screen that the state selects.
#pragma once

#include "context/login.hpp"
#include "context/titlebar.hpp"
#include "hooks/help/help.hpp"
#include "hooks/history/history.hpp"
#include "hooks/leaderboard/leaderboard.hpp"
#include "hooks/live_match/live_match.hpp"
#include "hooks/login/login.hpp"
#include "hooks/settings/settings.hpp"
#include "hooks/shared/services.hpp"
#include "hooks/splash/splash.hpp"
#include "hooks/stats/stats.hpp"
#include "html/node.hpp"
#include "reactive/channel.hpp"
#include "reactive/delayed_loading.hpp"
#include "reactive/handler.hpp"
#include "reactive/signal.hpp"
#include "shared_types.hpp"
#include "shell/desktop.hpp"

#include <cstdint>

namespace plinthora::wrapper {

// What the root component is built with. The program passes the system's; tests their own.
struct AppDeps {
    shell::Desktop& desktop;
    hooks::shared::Services services;
    hooks::live_match::GameClients game{};
};

// The services of the running program: the system clock given, the real storage, the build's
// settings and the default browser.
hooks::shared::Services system_services(reactive::Clock& clock);

class App {
public:
    explicit App(AppDeps deps);
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    html::Node render();

    // For tests: the values as the root holds them.
    const reactive::Signal<AppScreen>& screen() const { return screen_; }
    const context::login::SessionValue& session() const { return session_; }
    const reactive::Signal<Language>& language() const { return language_; }
    const context::titlebar::TitleBarStatus& links() const { return links_; }
    const reactive::Signal<bool>& signing_in() const { return signing_in_; }
    const reactive::Signal<NavPage>& nav_page() const { return nav_page_; }
    const hooks::settings::SettingsValues& settings() const { return settings_; }
    const hooks::help::HelpValues& help() const { return help_; }
    const hooks::history::HistoryValues& history() const { return history_; }
    const hooks::live_match::LiveMatchValues& live_match() const { return live_; }
    const hooks::splash::SplashValues& splash() const { return splash_; }

private:
    // Each page's properties are computed on every render, whatever is shown, so that App reads
    // every value it shows; the page's handlers and component are made only while it is `shown`
    // (otherwise the result is empty). One file each: app_<page>.cpp.
    html::Node live_match_page(bool shown);
    html::Node history_page(bool shown);
    html::Node leaderboard_page(bool shown);
    html::Node stats_page(bool shown);
    html::Node help_page(bool shown);
    html::Node settings_page(bool shown);

    shell::Desktop& desktop_;
    hooks::shared::Services services_;
    hooks::live_match::GameClients game_;

    // ---- the creation order: one member per row, top to bottom ----
    reactive::Signal<AppScreen> screen_;                           // 1
    context::titlebar::TitleBarStatus links_;                      // 2
    context::login::SessionValue session_;                         // 3
    reactive::Signal<Language> language_;                          // 4
    reactive::StopPropagation titlebar_stop_;                      // 5
    reactive::Signal<bool> signing_in_;                            // 6
    reactive::Sender<hooks::login::LoginCommand> login_commands_;  // 7 (starts login_task)
    reactive::Signal<NavPage> nav_page_;                           // 8
    hooks::settings::SettingsValues settings_;                     // 9-13, 15-17
    bool update_check_started_;                                    // 14
    reactive::StopPropagation settings_stop_;                      // 18
    hooks::help::HelpValues help_;                                 // 19-35
    reactive::StopPropagation help_stop_;                          // 36
    reactive::Signal<std::uint64_t> stats_range_;                  // 37
    hooks::stats::StatsLoad stats_load_;                           // 38
    reactive::DelayedLoading stats_loading_;                       // 39
    reactive::Signal<std::uint64_t> leaderboard_tab_;              // 40
    hooks::leaderboard::LeaderboardLoad leaderboard_load_;         // 41
    reactive::DelayedLoading leaderboard_loading_;                 // 42
    hooks::history::HistoryValues history_;                        // 43-45
    reactive::StopPropagation history_stop_;                       // 46
    hooks::history::HistoryLoad history_load_;                     // 47
    reactive::DelayedLoading history_loading_;                     // 48
    hooks::live_match::LiveMatchValues live_;                      // 49-59
    bool live_match_started_;                                      // 60
    bool token_refresh_started_;                                   // 61
    // 62: the start-up guard is a step of every render
    hooks::splash::SplashValues splash_;                              // 63-65
    reactive::Sender<hooks::splash::SplashCommand> splash_commands_;  // 66 (starts splash_task)
};

}  // namespace plinthora::wrapper
