// The root component: the creation order of every shared value and task, and the screen that
// the state selects.
#include "wrapper/app.hpp"

#include "assets/doc_head.hpp"
#include "context/nav.hpp"
#include "context/shared.hpp"
#include "desktop_app/dashboard/nav.hpp"
#include "desktop_app/login.hpp"
#include "desktop_app/splash.hpp"
#include "desktop_app/titlebar.hpp"
#include "fouc/fouc.hpp"
#include "hooks/nav/nav.hpp"
#include "platform/browser/browser.hpp"
#include "reactive/component.hpp"
#include "reactive/runtime.hpp"
#include "texts/texts.hpp"

#include <utility>
#include <variant>

namespace plinthora::wrapper {

namespace {

// Opens a command channel and spawns the login task with its receiving end while App is being
// built. The returned sender is kept in login_commands_ and copied into the login screen's
// handlers.
reactive::Sender<hooks::login::LoginCommand> start_login_task(
    const reactive::Signal<bool>& signing_in, const context::login::SessionValue& session,
    const reactive::Signal<AppScreen>& screen, const hooks::shared::Services& services) {
    auto [commands, receiver] = reactive::channel<hooks::login::LoginCommand>();
    reactive::spawn(
        hooks::login::login_task(signing_in, session, screen, std::move(receiver), services));
    return commands;
}

// Same pattern for the splash screen: the task owns the receiver, and App keeps the sender for the
// retry handler.
reactive::Sender<hooks::splash::SplashCommand> start_splash_task(
    const hooks::splash::SplashValues& values, const context::titlebar::TitleBarStatus& links,
    const reactive::Signal<AppScreen>& screen, const hooks::shared::Services& services) {
    auto [commands, receiver] = reactive::channel<hooks::splash::SplashCommand>();
    reactive::spawn(
        hooks::splash::splash_task(values, links, screen, std::move(receiver), services));
    return commands;
}

// Returns true only so the call can initialize a member, which places the update check at a fixed
// point in member initialization.
bool start_update_check(const hooks::settings::SettingsValues& values,
                        const hooks::shared::Services& services) {
    hooks::settings::check_updates_on_start(values, services);
    return true;
}

bool start_live_match_task(const hooks::live_match::LiveMatchValues& values,
                           const context::login::SessionValue& session,
                           const hooks::shared::Services& services,
                           const hooks::live_match::GameClients& game) {
    // The clock, storage and build settings in the task's dependencies come from services, and the
    // game clients from game. The true result serves the same member-initialization purpose as in
    // start_update_check.
    reactive::spawn(hooks::live_match::live_match_task(
        values, session,
        hooks::live_match::LiveMatchDeps{.clock = services.clock,
                                         .storage = services.storage,
                                         .game = game,
                                         .settings = services.settings}));
    return true;
}

bool start_token_refresh_task(const context::login::SessionValue& session,
                              const context::titlebar::TitleBarStatus& links,
                              const reactive::Signal<AppScreen>& screen,
                              const hooks::shared::Services& services) {
    // The token refresh task gets only the Twitch status out of the title bar links.
    reactive::spawn(hooks::login::token_refresh_task(session, links.twitch, screen, services));
    return true;
}

}  // namespace

// The clock is kept by address, so it must outlive the returned services; storage, settings and
// the URI opener are the system ones.
hooks::shared::Services system_services(reactive::Clock& clock) {
    return hooks::shared::Services{
        .clock = &clock,
        .storage = storage::Storage::system(),
        .settings = platform::build_settings(),
        .open_uri = [](const std::string& uri) { return platform::browser::open_default(uri); },
    };
}

// C++ builds members in their declaration order, not in the order of this list, and the entries
// here depend on earlier members. language_ reads services_.storage, the loading members
// dereference services_.clock, and each start_* call takes members such as session_ and screen_.
// Declaring a member after one that uses it would pass in an object not yet built.
App::App(AppDeps deps)
    : desktop_(deps.desktop),
      services_(std::move(deps.services)),
      game_(std::move(deps.game)),
      screen_(context::shared::make_screen()),
      links_(),
      session_(context::login::make_session()),
      language_(context::shared::make_language(services_.storage)),
      titlebar_stop_(reactive::stop_propagation()),
      signing_in_(false),
      login_commands_(start_login_task(signing_in_, session_, screen_, services_)),
      nav_page_(context::nav::make_nav_page()),
      settings_(hooks::settings::make_settings_values(services_)),
      update_check_started_(start_update_check(settings_, services_)),
      settings_stop_(reactive::stop_propagation()),
      help_(),
      help_stop_(reactive::stop_propagation()),
      stats_range_(hooks::stats::make_stats_range()),
      stats_load_(hooks::stats::make_stats_load(stats_range_, session_)),
      stats_loading_(*services_.clock),
      leaderboard_tab_(hooks::leaderboard::make_leaderboard_tab()),
      leaderboard_load_(hooks::leaderboard::make_leaderboard_load(session_)),
      leaderboard_loading_(*services_.clock),
      history_(),
      history_stop_(reactive::stop_propagation()),
      history_load_(hooks::history::make_history_load(history_, session_)),
      history_loading_(*services_.clock),
      live_(),
      live_match_started_(start_live_match_task(live_, session_, services_, game_)),
      token_refresh_started_(start_token_refresh_task(session_, links_, screen_, services_)),
      splash_(),
      splash_commands_(start_splash_task(splash_, links_, screen_, services_)) {}

html::Node App::render() {
    // What is shown decides which page makes its handlers; the values of every page are read
    // on every render all the same.
    const AppScreen& screen = screen_.get();
    // Only the dashboard reads nav_page_; any other screen treats the page as LiveMatch, so
    // shows() is false for every page.
    const bool dashboard = std::holds_alternative<ScreenDashboard>(screen);
    const NavPage page = dashboard ? nav_page_.get() : NavPage::LiveMatch;
    const auto shows = [&](NavPage candidate) { return dashboard && page == candidate; };
    // The language is read once and passed to every text lookup and to the splash view below.
    const Language language = language_.get();

    // Each page call returns a node even when it is not shown; the nodes that are not chosen are
    // dropped when render returns.
    html::Node settings = settings_page(shows(NavPage::Settings));
    html::Node help = help_page(shows(NavPage::Help));
    html::Node stats = stats_page(shows(NavPage::Stats));
    html::Node leaderboard = leaderboard_page(shows(NavPage::Leaderboard));
    html::Node history = history_page(shows(NavPage::History));
    html::Node live_match = live_match_page(shows(NavPage::LiveMatch));
    // The splash view is computed from the splash signals on every render, even when the splash
    // screen is not shown.
    const desktop_app::SplashView splash_view =
        desktop_app::splash_view(splash_.step.get(), splash_.countdown.get(), splash_.attempt.get(),
                                 splash_.last_attempt_seconds.get(), language);

    fouc::use_fouc_guard(desktop_);

    html::Node doc_head = reactive::component(&assets::DocHead, assets::DocHeadProps{});

    const LinkStatus twitch = links_.twitch.get();
    const LinkStatus server = links_.server.get();
    html::Node title_bar =
        reactive::component(&desktop_app::TitleBar,
                            desktop_app::TitleBarProps{
                                .texts = texts::nav_texts(language),
                                .twitch = twitch,
                                .server = server,
                                .on_drag = reactive::handler([this] {
                                    // Dragging the title bar moves the window only when it is not
                                    // fullscreen.
                                    if (!desktop_.is_fullscreen()) desktop_.start_move();
                                }),
                                .on_minimize = reactive::handler([this] { desktop_.minimize(); }),
                                .on_close = reactive::handler([this] { desktop_.close(); }),
                                .on_control_mousedown = titlebar_stop_,
                            });

    html::Node content;
    // The screen variant picks the content: splash, then login, and any other screen shows the
    // dashboard.
    if (std::holds_alternative<ScreenSplash>(screen)) {
        content = reactive::component(
            &desktop_app::Splash, desktop_app::SplashProps{
                                      .view = splash_view,
                                      .texts = texts::splash_texts(language),
                                      .on_retry = reactive::handler([commands = splash_commands_] {
                                          hooks::splash::on_splash_retry(commands);
                                      }),
                                      .on_quit = reactive::handler([this] { desktop_.close(); }),
                                  });
    } else if (const auto* login = std::get_if<ScreenLogin>(&screen)) {
        // busy follows signing_in_, the signal that start_login_task also gave to the login task.
        const bool busy = signing_in_.get();
        content = reactive::component(
            &desktop_app::Login,
            desktop_app::LoginProps{
                .state = login->state,
                .texts = texts::login_texts(language),
                .busy = busy,
                .on_sign_in =
                    reactive::handler([signing_in = signing_in_, commands = login_commands_] {
                        hooks::login::on_sign_in(signing_in, commands);
                    }),
                .on_use_other_account =
                    reactive::handler([signing_in = signing_in_, screen = screen_] {
                        hooks::login::on_use_other_account(signing_in, screen);
                    }),
                .on_forget_account = reactive::handler(
                    [commands = login_commands_] { hooks::login::on_forget_account(commands); }),
            });
    } else {
        html::Node shown;
        // Only the chosen page's node is moved into the dashboard, and the other five are
        // discarded.
        switch (page) {
            case NavPage::LiveMatch:
                shown = std::move(live_match);
                break;
            case NavPage::History:
                shown = std::move(history);
                break;
            case NavPage::Leaderboard:
                shown = std::move(leaderboard);
                break;
            case NavPage::Stats:
                shown = std::move(stats);
                break;
            case NavPage::Help:
                shown = std::move(help);
                break;
            case NavPage::Settings:
                shown = std::move(settings);
                break;
        }
        content = reactive::component(
            &desktop_app::dashboard::Nav,
            desktop_app::dashboard::NavProps{
                .texts = texts::nav_texts(language),
                .active = page,
                .on_select = reactive::handler<NavPage>([this](NavPage chosen) {
                    // The chosen page is stored in nav_page_, which the next render reads to pick
                    // the content.
                    hooks::nav::on_nav_select(nav_page_, chosen);
                    // The content area outlives page switches: the chosen page starts at its
                    // top, not where the previous one was left. Scripts reach the page in order
                    // with commits, so this lands before the new page does.
                    desktop_.evaluate_script(
                        "(function(){var c=document.querySelector('.nav__content');"
                        "if(c)c.scrollTop=0;})()");
                }),
                .content = std::move(shown),
            });
    }

    // The document head sits beside the app root, where the title bar comes first on every screen
    // and the chosen content follows inside main.
    return html::Node::fragment({
        std::move(doc_head),
        html::Element("div")
            .cls("app")
            .child(std::move(title_bar))
            .child(html::Element("main").cls("app__content").child(std::move(content))),
    });
}

}  // namespace plinthora::wrapper
