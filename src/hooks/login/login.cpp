/*
 * Signs the streamer in and keeps the session alive. login_task polls a command channel: SignOut
 * wipes the stored account and returns to a fresh login screen, while SignIn on a login screen
 * either refreshes with the stored token (returning account) or runs the browser OAuth flow. Both
 * paths end in complete_sign_in, which stores the refresh token and profile, sets the session,
 * then shows the dashboard. token_refresh_task renews the access token ahead of its expiry. Each
 * task copies the screen or session before awaiting and drops the reply if that value changed
 * meanwhile.
 */
#include "hooks/login/login.hpp"

#include "ebs_client/ebs_client.hpp"
#include "format/times.hpp"
#include "oauth/listener.hpp"
#include "platform/env/env.hpp"
#include "platform/unicode/unicode.hpp"
#include "reactive/awaitables.hpp"

#include <limits>
#include <optional>
#include <utility>
#include <variant>

namespace plinthora::hooks::login {
namespace {

using ebs_client::AuthResponse;
using ebs_client::EbsResult;

constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();

// Falls back to the backend client's clock when no test clock is injected.
std::int64_t now_ms(const shared::Services& services) {
    return services.clock != nullptr ? services.clock->now_ms() : ebs_client::now_ms();
}

// now + expires_in seconds, saturating at the 64-bit limits for absurd values.
std::int64_t expiry_ms(std::int64_t now, std::int64_t expires_in_s) {
    // Example: now 1,000,000 and expires_in 3600 give span 3,600,000 and 4,600,000. A multiply
    // overflow saturates by the sign of expires_in, and an add overflow by the sign of span.
    std::int64_t span = 0;
    if (__builtin_mul_overflow(expires_in_s, std::int64_t{1000}, &span)) {
        span = expires_in_s < 0 ? int64_min : int64_max;
    }
    std::int64_t at = 0;
    if (__builtin_add_overflow(now, span, &at)) at = span < 0 ? int64_min : int64_max;
    return at;
}

std::int64_t minus_saturating(std::int64_t value, std::int64_t amount) {
    std::int64_t result = 0;
    // Any overflow yields the minimum, and every now is at or past that minimum, so the refresh
    // check then proceeds.
    if (__builtin_sub_overflow(value, amount, &result)) return int64_min;
    return result;
}

AppScreen login_screen(LoginState state) {
    return AppScreen{ScreenLogin{std::move(state)}};
}

// The tokens of a reply in place of the session's, with the given profile card.
Session session_from(const AuthResponse& reply, ProfileCard profile, std::int64_t now) {
    // The session expiry is taken from the reply as is; only the Twitch access expiry is computed
    // here, relative to now.
    return Session{
        .twitch_user_id = reply.user.id,
        .session_token = reply.session.token,
        .access_token = reply.twitch.access_token,
        .profile = std::move(profile),
        .session_expires_at = reply.session.expires_at,
        .access_expires_at = expiry_ms(now, reply.twitch.expires_in),
    };
}

std::string twitch_client_id(const shared::Services& services) {
    // The environment variable overrides the build setting.
    if (auto id = platform::env::utf8_variable("PL_TWITCH_CLIENT_ID")) return std::move(*id);
    return services.settings.twitch_client_id;
}

EbsResult<AuthResponse> no_refresh_token() {
    return platform::fail(
        ebs_client::EbsError(ebs_client::Api{std::string(ebs_client::no_refresh_token)}));
}

reactive::Task<EbsResult<AuthResponse>> refresh_with_stored_token(storage::Storage storage) {
    std::optional<std::string> token = storage.load_refresh_token();
    // A missing token becomes an Api error, the same failure shape a backend refusal has, so
    // callers test both alike.
    if (!token) co_return no_refresh_token();
    co_return co_await ebs_client::refresh_session(std::move(*token));
}

// The callback's code, or none when the streamer denied, the callback failed, every listener
// ended, or three minutes of looks went by.
reactive::Task<std::optional<std::string>> wait_for_code(oauth::CallbackServer& server,
                                                         reactive::Clock& clock) {
    // Time is counted by sleeps taken, not by clock reads; the channel is looked at once before
    // the first sleep.
    std::int64_t waited_ms = 0;
    while (true) {
        auto received = server.try_recv();
        if (received.has_message()) co_return std::move(received.message->code);
        if (received.closed()) co_return std::nullopt;
        co_await reactive::sleep(clock, callback_look_ms);
        waited_ms += callback_look_ms;
        if (waited_ms >= callback_give_up_ms) co_return std::nullopt;
    }
}

// Twitch's page in the system browser, the loopback callback, then the code exchange.
reactive::Task<std::optional<AuthResponse>> browser_sign_in(const shared::Services& services,
                                                            std::uint16_t callback_port) {
    const std::string state = oauth::new_oauth_state();
    // An empty state means none could be made; nothing is bound or opened then.
    if (state.empty()) co_return std::nullopt;
    auto listeners = oauth::bind_callback_listeners(callback_port);
    if (!listeners) co_return std::nullopt;
    std::optional<oauth::CallbackServer> server =
        oauth::start_callback_server(std::move(*listeners), state);
    const std::string url = oauth::twitch_authorize_url(state, services.settings.twitch_id_origin,
                                                        twitch_client_id(services));
    // Without an opener, or if the opener fails, the return destroys the server and frees the
    // port.
    if (!services.open_uri || !services.open_uri(url)) co_return std::nullopt;

    std::optional<std::string> code = co_await wait_for_code(*server, *services.clock);
    server.reset();  // ends the attempt: listeners still waiting stop and free the port
    if (!code) co_return std::nullopt;

    auto exchanged =
        co_await ebs_client::exchange_code(std::move(*code), std::string(oauth::redirect_uri));
    // The exchange error is dropped; the caller only sees that no sign-in happened.
    if (!exchanged) co_return std::nullopt;
    co_return std::optional<AuthResponse>(std::move(exchanged).value());
}

}  // namespace

// The first code point only: "bob" gives "B", a multi-byte letter such as "é" stays as it is, and
// bad UTF-8 gives the replacement character.
std::string profile_initial(std::string_view display_name) {
    if (display_name.empty()) return {};
    const auto first = platform::unicode::decode_at(display_name, 0);
    if (!first.valid) {
        std::string replacement;
        platform::unicode::append_utf8(replacement, platform::unicode::replacement_character);
        return replacement;
    }
    std::string initial(display_name.substr(0, first.length));
    if (initial.size() == 1 && initial[0] >= 'a' && initial[0] <= 'z') {
        initial[0] = static_cast<char>(initial[0] - 'a' + 'A');
    }
    return initial;
}

void complete_sign_in(const context::login::SessionValue& session,
                      const reactive::Signal<AppScreen>& screen, const AuthResponse& reply,
                      const shared::Services& services) {
    const std::int64_t now = now_ms(services);
    const ebs_client::UserProfile& user = reply.user;
    const std::string initial = profile_initial(user.display_name);
    ProfileCard card{
        .display = user.display_name,
        .login = user.login,
        .initial = initial,
        .avatar_url = user.profile_image_url,
        .signed_in_at = format::format_datetime(now),
    };

    // The signing secret pairs one channel; kept for another user, every round event of the new
    // channel would be signed with the old key and refused. Without a saved profile its owner is
    // unknown; pairing again is cheap.
    const auto saved = services.storage.read_cached_profile();
    if (!saved || saved->twitch_user_id != user.id) services.storage.delete_ingest_secret();

    // Storage is written before the session and screen change, so a sign-out queued afterwards
    // clears what was just saved.
    services.storage.store_refresh_token(reply.twitch.refresh_token);
    services.storage.save_cached_profile(storage::CachedProfile{
        .twitch_user_id = user.id,
        .display = user.display_name,
        .login = user.login,
        .initial = initial,
        .avatar_url = user.profile_image_url,
        .last_sign_in = now,
    });
    session.set(session_from(reply, std::move(card), now));
    screen.set(AppScreen{ScreenDashboard{}});
}

reactive::Task<void> login_task(reactive::Signal<bool> signing_in,
                                context::login::SessionValue session,
                                reactive::Signal<AppScreen> screen,
                                reactive::Receiver<LoginCommand> commands,
                                shared::Services services, std::uint16_t callback_port) {
    reactive::Clock& clock = *services.clock;
    while (true) {
        // Sleeps before each look, so a command waits at least command_look_ms before it is seen.
        co_await reactive::sleep(clock, command_look_ms);
        auto received = commands.try_recv();
        if (!received.has_message()) continue;

        // Sign-out is handled from any screen, and also clears the busy flag.
        if (*received.message == LoginCommand::SignOut) {
            signing_in.set(false);
            services.storage.clear_stored_account();
            session.set(std::nullopt);
            screen.set(login_screen(LoginFresh{}));
            continue;
        }

        const auto* shown = std::get_if<ScreenLogin>(&screen.peek());
        if (shown == nullptr) continue;  // not on the sign-in screen: nothing to sign in from
        // A full copy of the screen, compared after the await to detect the streamer moving
        // elsewhere.
        const AppScreen started = screen.peek();
        const LoginState state = shown->state;

        if (const auto* returning = std::get_if<LoginReturning>(&state)) {
            const ProfileCard card = returning->card;
            auto refreshed = co_await refresh_with_stored_token(services.storage);
            // The streamer may have chosen another account meanwhile; the busy state then
            // belongs to that view (a sign-in queued from it may hold it) and is left alone.
            if (screen.peek() != started) continue;
            if (refreshed) {
                complete_sign_in(session, screen, *refreshed, services);
            } else if (ebs_client::needs_full_sign_in(refreshed.error())) {
                screen.set(login_screen(LoginExpired{card}));
            }
        } else {
            auto signed_in = co_await browser_sign_in(services, callback_port);
            if (screen.peek() != started) continue;
            if (signed_in) complete_sign_in(session, screen, *signed_in, services);
        }
        // Reached only when the screen is unchanged; the continue paths above skip it on purpose.
        signing_in.set(false);
    }
}

reactive::Task<void> token_refresh_task(context::login::SessionValue session,
                                        reactive::Signal<LinkStatus> twitch,
                                        reactive::Signal<AppScreen> screen,
                                        shared::Services services) {
    reactive::Clock& clock = *services.clock;
    while (true) {
        co_await reactive::sleep(clock, refresh_check_ms);
        if (!session.peek()) continue;
        const std::int64_t now = now_ms(services);
        // Refreshes once now reaches access_expires_at minus refresh_margin_ms, checked every
        // refresh_check_ms.
        if (now < minus_saturating(session.peek()->access_expires_at, refresh_margin_ms)) continue;

        // The session this refresh belongs to: a reply that finds another one (signed out,
        // account deleted, another sign-in) must neither store its token nor bring it back.
        const Session started = *session.peek();
        auto refreshed = co_await refresh_with_stored_token(services.storage);
        // Compares the whole session, so even a refresh done elsewhere with new tokens counts as a
        // different session.
        if (session.peek() != std::optional<Session>(started)) continue;

        if (refreshed) {
            // The reply carries a new refresh token; it replaces the stored one.
            services.storage.store_refresh_token(refreshed->twitch.refresh_token);
            // now was read before the request, so the new access expiry errs early rather than
            // late.
            session.set(session_from(*refreshed, started.profile, now));
            twitch.set(LinkStatus::Online);
        } else if (ebs_client::needs_full_sign_in(refreshed.error())) {
            twitch.set(LinkStatus::Offline);
            session.set(std::nullopt);
            screen.set(login_screen(LoginExpired{started.profile}));
        } else {
            // A transient failure keeps the session; its expiry is unchanged, so the next check
            // tries again.
            twitch.set(LinkStatus::Retrying);
        }
    }
}

void on_sign_in(const reactive::Signal<bool>& signing_in,
                const reactive::Sender<LoginCommand>& commands) {
    // Busy is set before the send so the view reflects it at once; login_task clears it when done.
    signing_in.set(true);
    commands.send(LoginCommand::SignIn);
}

void on_use_other_account(const reactive::Signal<bool>& signing_in,
                          const reactive::Signal<AppScreen>& screen) {
    // Only switches the view; a sign-in still awaiting compares the screen when it returns.
    signing_in.set(false);
    screen.set(AppScreen{ScreenLogin{LoginState{LoginFresh{}}}});
}

void on_forget_account(const reactive::Sender<LoginCommand>& commands) {
    commands.send(LoginCommand::SignOut);
}

}  // namespace plinthora::hooks::login
