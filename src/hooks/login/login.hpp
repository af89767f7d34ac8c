// Sign-in, sign-out and token refresh: the sign-in task that carries out the sign-in screen's
// commands, the completion step, the refresh task and the sign-in screen's three actions.
#pragma once

#include "context/login.hpp"
#include "context/titlebar.hpp"
#include "context/types.hpp"
#include "hooks/shared/services.hpp"
#include "reactive/channel.hpp"
#include "reactive/signal.hpp"
#include "reactive/task.hpp"

#include <cstdint>

namespace plinthora::hooks::login {

enum class LoginCommand : std::uint8_t { SignIn = 0, SignOut = 1 };

// Runs for the life of the window: one command at a time, looking every 120 ms.
reactive::Task<void> login_task(reactive::Signal<bool> signing_in,
                                context::login::SessionValue session,
                                reactive::Signal<AppScreen> screen,
                                reactive::Receiver<LoginCommand> commands,
                                shared::Services services);

// Runs for the life of the window: renews the tokens before the access token expires.
reactive::Task<void> token_refresh_task(context::login::SessionValue session,
                                        reactive::Signal<LinkStatus> twitch,
                                        reactive::Signal<AppScreen> screen,
                                        shared::Services services);

// The sign-in screen's actions.
void on_sign_in(const reactive::Signal<bool>& signing_in,
                const reactive::Sender<LoginCommand>& commands);
void on_use_other_account(const reactive::Signal<bool>& signing_in,
                          const reactive::Signal<AppScreen>& screen);
void on_forget_account(const reactive::Sender<LoginCommand>& commands);

}  // namespace plinthora::hooks::login
