// The start-up checks: Twitch, then the backend, with their pauses, attempts, countdowns and
// manual retry; they drive the splash screen and the title bar's links, then pick the sign-in
// screen's view from the saved profile.
#pragma once

#include "context/titlebar.hpp"
#include "context/types.hpp"
#include "hooks/shared/services.hpp"
#include "reactive/channel.hpp"
#include "reactive/signal.hpp"
#include "reactive/task.hpp"

#include <cstdint>

namespace plinthora::hooks::splash {

enum class SplashCommand : std::uint8_t { Retry };

// Rows 63-65 of the root component's creation order.
struct SplashValues {
    reactive::Signal<SplashStep> step{SplashStep{}};
    reactive::Signal<std::uint32_t> countdown{0};
    reactive::Signal<std::uint32_t> attempt{0};
};

// Runs once from the first render until it sets the sign-in screen.
reactive::Task<void> splash_task(SplashValues values, context::titlebar::TitleBarStatus links,
                                 reactive::Signal<AppScreen> screen,
                                 reactive::Receiver<SplashCommand> commands,
                                 shared::Services services);

// The splash screen's retry button: sends Retry, nothing else.
void on_splash_retry(const reactive::Sender<SplashCommand>& commands);

}  // namespace plinthora::hooks::splash
