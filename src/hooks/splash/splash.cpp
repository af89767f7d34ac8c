#include "hooks/splash/splash.hpp"

namespace plinthora::hooks::splash {

reactive::Task<void> splash_task(SplashValues values, context::titlebar::TitleBarStatus links,
                                 reactive::Signal<AppScreen> screen,
                                 reactive::Receiver<SplashCommand> commands,
                                 shared::Services services) {
    (void)values;
    (void)links;
    (void)screen;
    (void)commands;
    (void)services;
    co_return;
}

void on_splash_retry(const reactive::Sender<SplashCommand>& commands) {
    commands.send(SplashCommand::Retry);
}

}  // namespace plinthora::hooks::splash
