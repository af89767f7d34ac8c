// The root component's Live Match page: its one properties record from the round engine's
// values, the session and the language. The page has no handlers.
#include "desktop_app/dashboard/live_match/page.hpp"
#include "desktop_app/dashboard/live_match/props.hpp"
#include "reactive/component.hpp"
#include "wrapper/app.hpp"

namespace plinthora::wrapper {

html::Node App::live_match_page(bool shown) {
    namespace live_match = desktop_app::dashboard::live_match;
    // Every value is read on every render, shown or not, so that a write renders App again.
    const hooks::live_match::LiveMatchReading reading = hooks::live_match::read_live_match(live_);
    const live_match::LiveMatchProps props =
        live_match::live_match_props(reading, session_.get(), language_.get());
    if (!shown) return {};
    return reactive::component(&live_match::LiveMatch, props);
}

}  // namespace plinthora::wrapper
