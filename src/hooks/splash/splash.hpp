// The start-up checks: Twitch, then the backend, with their pauses, attempts, countdowns and
// manual retry; they drive the splash screen and the title bar's links, then pick the sign-in
// screen's view from the saved profile.
#pragma once

#include "context/titlebar.hpp"
#include "hooks/shared/services.hpp"
#include "reactive/channel.hpp"
#include "reactive/signal.hpp"
#include "reactive/task.hpp"
#include "shared_types.hpp"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace plinthora::hooks::splash {

enum class SplashCommand : std::uint8_t { Retry };

// Rows 63-65 of the root component's creation order, then the failure panel's clock.
struct SplashValues {
    reactive::Signal<SplashStep> step{SplashStep{}};
    reactive::Signal<std::uint32_t> countdown{0};
    reactive::Signal<std::uint32_t> attempt{0};
    // Whole seconds since the last attempt ended, kept current while a check has failed.
    reactive::Signal<std::uint32_t> last_attempt_seconds{0};
};

inline constexpr std::string_view openid_path = "/oauth2/.well-known/openid-configuration";
inline constexpr std::string_view health_path = "/v1/health";
inline constexpr std::chrono::milliseconds twitch_check_timeout{4000};
inline constexpr std::chrono::milliseconds server_check_timeout{3000};
inline constexpr std::uint32_t attempts_per_series = 6;

// One attempt of each check: true for any reply with a status from 200 to 299. The body is never
// read and a failure is never told apart from another.
// `ca_bundle_path`: trusted roots in place of the system's (tests).
reactive::Task<bool> twitch_check(std::string identity_origin, std::string ca_bundle_path = {});
reactive::Task<bool> server_check(std::string backend_base_url);

// Runs once from the first render until it sets the sign-in screen.
reactive::Task<void> splash_task(SplashValues values, context::titlebar::TitleBarStatus links,
                                 reactive::Signal<AppScreen> screen,
                                 reactive::Receiver<SplashCommand> commands,
                                 shared::Services services);

// The splash screen's retry button: sends Retry, nothing else.
void on_splash_retry(const reactive::Sender<SplashCommand>& commands);

}  // namespace plinthora::hooks::splash
