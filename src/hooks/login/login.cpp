#include "hooks/login/login.hpp"

namespace plinthora::hooks::login {

reactive::Task<void> login_task(reactive::Signal<bool> signing_in,
                                context::login::SessionValue session,
                                reactive::Signal<AppScreen> screen,
                                reactive::Receiver<LoginCommand> commands,
                                shared::Services services) {
    (void)signing_in;
    (void)session;
    (void)screen;
    (void)commands;
    (void)services;
    co_return;
}

reactive::Task<void> token_refresh_task(context::login::SessionValue session,
                                        reactive::Signal<LinkStatus> twitch,
                                        reactive::Signal<AppScreen> screen,
                                        shared::Services services) {
    (void)session;
    (void)twitch;
    (void)screen;
    (void)services;
    co_return;
}

void on_sign_in(const reactive::Signal<bool>& signing_in,
                const reactive::Sender<LoginCommand>& commands) {
    signing_in.set(true);
    commands.send(LoginCommand::SignIn);
}

void on_use_other_account(const reactive::Signal<bool>& signing_in,
                          const reactive::Signal<AppScreen>& screen) {
    signing_in.set(false);
    screen.set(AppScreen{ScreenLogin{LoginState{LoginFresh{}}}});
}

void on_forget_account(const reactive::Sender<LoginCommand>& commands) {
    commands.send(LoginCommand::SignOut);
}

}  // namespace plinthora::hooks::login
