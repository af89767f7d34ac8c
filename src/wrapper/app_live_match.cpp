// The root component's Live Match page: its one properties record from the round engine's
// eleven values, the session and the language. The page has no handlers.
#include "desktop_app/dashboard/live_match/page.hpp"
#include "desktop_app/dashboard/live_match/props.hpp"
#include "reactive/component.hpp"
#include "wrapper/app.hpp"

namespace plinthora::wrapper {

html::Node App::live_match_page(bool shown) {
    namespace live_match = desktop_app::dashboard::live_match;
    // Every value is read on every render, shown or not, so that a write renders App again.
    const live_match::LiveMatchReading reading{
        .stage = live_.stage.get(),
        .champion_name = live_.champion_name.get(),
        .champion_initials = live_.champion_initials.get(),
        .champion_icon_url = live_.champion_icon_url.get(),
        .lane = live_.lane.get(),
        .team = live_.team.get(),
        .lobby_step = live_.lobby_step.get(),
        .game_clock = live_.game_clock.get(),
        .countdown = live_.countdown.get(),
        .outcome = live_.outcome.get(),
        .identity = live_.identity.get(),
    };
    const live_match::LiveMatchProps props =
        live_match::live_match_props(reading, session_.get(), language_.get());
    if (!shown) return {};
    return reactive::component(&live_match::LiveMatch, props);
}

}  // namespace plinthora::wrapper
