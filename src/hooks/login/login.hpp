// Sign-in, sign-out and token refresh: the sign-in task that carries out the sign-in screen's
// commands, the completion step, the refresh task and the sign-in screen's three actions.
#pragma once

#include "context/login.hpp"
#include "context/titlebar.hpp"
#include "ebs_client/records.hpp"
#include "hooks/shared/services.hpp"
#include "oauth/oauth.hpp"
#include "reactive/channel.hpp"
#include "reactive/signal.hpp"
#include "reactive/task.hpp"
#include "shared_types.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace plinthora::hooks::login {

enum class LoginCommand : std::uint8_t { SignIn = 0, SignOut = 1 };

inline constexpr std::int64_t command_look_ms = 120;
inline constexpr std::int64_t callback_look_ms = 150;
inline constexpr std::int64_t callback_give_up_ms = 180'000;
inline constexpr std::int64_t refresh_check_ms = 60'000;
inline constexpr std::int64_t refresh_margin_ms = 600'000;

// Runs for the life of the window: one command at a time, looking every 120 ms. Commands sent
// while one is carried out wait in the channel. A sign-in's result is applied only while the
// screen is still the sign-in view it started from; once the screen has changed, the busy state
// is no longer the attempt's own (a sign-in queued from the new view may hold it) and stays.
// `callback_port` is where the browser's callback is awaited (0: a free port, for tests).
reactive::Task<void> login_task(reactive::Signal<bool> signing_in,
                                context::login::SessionValue session,
                                reactive::Signal<AppScreen> screen,
                                reactive::Receiver<LoginCommand> commands,
                                shared::Services services,
                                std::uint16_t callback_port = oauth::callback_port);

// Turns a backend sign-in reply into the stored refresh token, the saved profile, the Session
// and the dashboard. A reply for another Twitch user than the saved profile's (or with no saved
// profile) first drops the stored signing secret, which belongs to the earlier channel.
void complete_sign_in(const context::login::SessionValue& session,
                      const reactive::Signal<AppScreen>& screen,
                      const ebs_client::AuthResponse& reply, const shared::Services& services);

// The first character of a display name, an ASCII a-z upper-cased; empty for an empty name.
std::string profile_initial(std::string_view display_name);

// Runs for the life of the window: renews the tokens once the access token is within ten minutes
// of its expiry, checking every minute. A reply that lands after the session changed (signed
// out, another account) is dropped whole.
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
