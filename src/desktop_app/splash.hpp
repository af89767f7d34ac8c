// The splash screen: the connection diagram (Twitch, the program, the server), the status line,
// the countdown while a check waits to retry, and the failure panel once a check has failed for
// good.
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"
#include "shared_types.hpp"
#include "texts/texts.hpp"

#include <cstdint>
#include <string>

namespace plinthora::desktop_app {

struct SplashView {
    std::uint32_t countdown = 0;
    std::uint32_t attempt = 0;
    SplashStep step{};
    bool error_visible = false;
    std::string error_title;
    std::string error_code;
    std::string error_body;
    std::string error_phase;
    std::string error_last_attempt;  // how long ago the last attempt ended

    bool operator==(const SplashView&) const = default;
};

struct SplashProps {
    SplashView view;
    texts::TextsRef<texts::SplashTexts> texts;
    reactive::Handler<> on_retry;
    reactive::Handler<> on_quit;

    bool operator==(const SplashProps&) const = default;
};

// The view of the start-up checks' values, with the failure panel's texts.
SplashView splash_view(SplashStep step, std::uint32_t countdown, std::uint32_t attempt,
                       std::uint32_t last_attempt_seconds, Language language);

html::Node Splash(const SplashProps& props);

}  // namespace plinthora::desktop_app
