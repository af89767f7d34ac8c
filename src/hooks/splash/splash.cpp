/*
 * Runs the start-up checks once: a short pause, then the Twitch check and then the backend check,
 * each retried as a series until it succeeds, then the sign-in screen. Every step is written into
 * SplashValues and the title bar's link signals, which the splash screen reads. A series fails up
 * to six times with a countdown between attempts, then waits on the command channel for a manual
 * Retry. Retry messages are read only with non-blocking looks after each pause, and each look
 * takes one message off the channel. The cached profile decides whether the sign-in screen opens
 * returning or fresh.
 */
#include "hooks/splash/splash.hpp"

#include "ebs_client/ebs_client.hpp"
#include "format/profile_card.hpp"
#include "reactive/awaitables.hpp"
#include "reactive/http_send.hpp"

#include <algorithm>
#include <limits>
#include <utility>

namespace plinthora::hooks::splash {
namespace {

namespace http = platform::http;

constexpr std::int64_t first_check_pause_ms = 300;
constexpr std::int64_t twitch_ok_pause_ms = 700;
constexpr std::int64_t server_ok_pause_ms = 800;
constexpr std::int64_t ready_pause_ms = 1200;
constexpr std::uint32_t countdown_seconds = 6;
constexpr std::int64_t countdown_step_ms = 1000;
constexpr std::int64_t failed_look_ms = 150;

// Any transport failure, timeout or status outside 200-299 gives false; e.g. a 204 passes and a
// 301 fails, since redirects are not told apart here.
reactive::Task<bool> reachable(std::string url, std::chrono::milliseconds timeout,
                               std::string ca_bundle_path = {}) {
    http::Request request;
    request.method = http::Method::Get;
    request.url = std::move(url);
    request.timeout = timeout;
    request.ca_bundle_path = std::move(ca_bundle_path);
    const http::Outcome outcome = co_await reactive::http_send(std::move(request));
    co_return outcome && outcome->status >= 200 && outcome->status <= 299;
}

// One look at the channel; a closed channel is no message.
bool retry_sent(reactive::Receiver<SplashCommand>& commands) {
    // Taking the message consumes it, so one click ends exactly one countdown or wait. A Retry
    // sent while an attempt is still in flight stays queued and ends the next countdown after its
    // first one-second pause.
    return commands.try_recv().has_message();
}

// 6, 5, ... 0 at one-second steps; a Retry ends it at once and leaves the value where it was.
reactive::Task<void> count_down(SplashValues values, reactive::Receiver<SplashCommand>& commands,
                                reactive::Clock& clock) {
    // The signal counts down from 6 and the loop stops when it reads 0, so an uninterrupted run
    // takes six one-second steps: 6, 5, 4, 3, 2, 1, 0.
    values.countdown.set(countdown_seconds);
    while (values.countdown.peek() != 0) {
        co_await reactive::sleep(clock, countdown_step_ms);
        if (retry_sent(commands)) co_return;
        values.countdown.set(values.countdown.peek() - 1);
    }
}

// Each look also moves the panel's "Last Attempt" on; it is written only when a whole second
// has passed, so the screen renders again once a second.
reactive::Task<void> wait_for_retry(SplashValues values,
                                    reactive::Receiver<SplashCommand>& commands,
                                    reactive::Clock& clock, std::int64_t attempt_ended_ms) {
    // Starts the panel at 0 so a new failure never shows the previous failure's seconds.
    values.last_attempt_seconds.set(0);
    while (true) {
        co_await reactive::sleep(clock, failed_look_ms);
        if (retry_sent(commands)) co_return;
        // A clock reading earlier than the attempt's end counts as 0 ms rather than a negative
        // age.
        const std::int64_t elapsed_ms =
            std::max<std::int64_t>(clock.now_ms() - attempt_ended_ms, 0);
        // Whole seconds only, clamped to the signal's 32-bit range; e.g. an attempt ending at
        // 10000 ms, looked at 12450 ms, gives 2450 / 1000 = 2.
        const auto seconds = static_cast<std::uint32_t>(
            std::min<std::int64_t>(elapsed_ms / 1000, std::numeric_limits<std::uint32_t>::max()));
        if (seconds != values.last_attempt_seconds.peek()) values.last_attempt_seconds.set(seconds);
    }
}

// One attempt of a check, made with what it needs at that moment.
using Attempt = reactive::Task<bool> (*)(const shared::Services& services);

// Reads the identity origin from the build settings at each attempt, not once per series.
reactive::Task<bool> attempt_twitch(const shared::Services& services) {
    return twitch_check(services.settings.twitch_id_origin);
}

// The base URL is read at every attempt, as every backend call reads it.
reactive::Task<bool> attempt_server(const shared::Services&) {
    return server_check(ebs_client::backend_base_url());
}

// `which` names the failing check in the Retrying and Failed steps; `checking` is the step shown
// while an attempt runs.
struct Check {
    SplashCheck which = SplashCheck::Twitch;
    SplashStepKind checking = SplashStepKind::CheckingTwitch;
    Attempt attempt = nullptr;
};

// Attempts until one succeeds: a countdown after each of the first five failures, then a wait
// for a manual retry, which starts a new series.
reactive::Task<void> run_series(Check check, SplashValues values, reactive::Signal<LinkStatus> link,
                                reactive::Receiver<SplashCommand>& commands,
                                const shared::Services& services) {
    // Attempts are numbered from 1; with attempts_per_series at 6, failures 1 to 5 count down and
    // failure 6 ends the series.
    std::uint32_t attempt = 1;
    while (true) {
        values.step.set(SplashStep{check.checking});
        link.set(LinkStatus::Retrying);
        values.attempt.set(attempt);
        if (co_await check.attempt(services)) co_return;
        // Taken after the attempt returns, so the "Last Attempt" age counts from the end of the
        // request, not its start.
        const std::int64_t attempt_ended_ms = services.clock->now_ms();
        if (attempt < attempts_per_series) {
            values.step.set(SplashStep{SplashStepKind::Retrying, check.which});
            co_await count_down(values, commands, *services.clock);
            ++attempt;
        } else {
            values.step.set(SplashStep{SplashStepKind::Failed, check.which});
            link.set(LinkStatus::Offline);
            // Clears any countdown value left from earlier so the failed panel shows none.
            values.countdown.set(0);
            co_await wait_for_retry(values, commands, *services.clock, attempt_ended_ms);
            // A Retry restarts numbering at 1, so the manual retry begins a whole new series of
            // six.
            attempt = 1;
        }
    }
}

}  // namespace

reactive::Task<bool> twitch_check(std::string identity_origin, std::string ca_bundle_path) {
    co_return co_await reachable(std::move(identity_origin) + std::string(openid_path),
                                 twitch_check_timeout, std::move(ca_bundle_path));
}

reactive::Task<bool> server_check(std::string backend_base_url) {
    co_return co_await reachable(std::move(backend_base_url) + std::string(health_path),
                                 server_check_timeout);
}

reactive::Task<void> splash_task(SplashValues values, context::titlebar::TitleBarStatus links,
                                 reactive::Signal<AppScreen> screen,
                                 reactive::Receiver<SplashCommand> commands,
                                 shared::Services services) {
    // The clock is the one in Services, which must outlive this task.
    reactive::Clock& clock = *services.clock;
    co_await reactive::sleep(clock, first_check_pause_ms);

    const Check twitch{SplashCheck::Twitch, SplashStepKind::CheckingTwitch, attempt_twitch};
    co_await run_series(twitch, values, links.twitch, commands, services);
    values.step.set(SplashStep{SplashStepKind::TwitchOk});
    links.twitch.set(LinkStatus::Online);
    co_await reactive::sleep(clock, twitch_ok_pause_ms);

    const Check server{SplashCheck::Server, SplashStepKind::CheckingServer, attempt_server};
    co_await run_series(server, values, links.server, commands, services);
    values.step.set(SplashStep{SplashStepKind::ServerOk});
    co_await reactive::sleep(clock, server_ok_pause_ms);

    values.step.set(SplashStep{SplashStepKind::Ready});
    links.server.set(LinkStatus::Online);
    // Ready sets both links Online again, after the server series may have left Twitch's link
    // untouched.
    links.twitch.set(LinkStatus::Online);
    co_await reactive::sleep(clock, ready_pause_ms);

    // A saved profile selects the returning view with its formatted card; with none the fresh view
    // is shown.
    if (const auto profile = services.storage.read_cached_profile()) {
        screen.set(
            AppScreen{ScreenLogin{LoginState{LoginReturning{format::profile_card(*profile)}}}});
    } else {
        screen.set(AppScreen{ScreenLogin{LoginState{LoginFresh{}}}});
    }
    // From here on a Retry goes nowhere.
    const reactive::Receiver<SplashCommand> closed = std::move(commands);
}

void on_splash_retry(const reactive::Sender<SplashCommand>& commands) {
    commands.send(SplashCommand::Retry);
}

}  // namespace plinthora::hooks::splash
