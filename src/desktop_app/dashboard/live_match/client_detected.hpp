// The card shown while the client is open outside champion select and game: the lobby step.
#pragma once

#include "desktop_app/dashboard/live_match/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node ClientDetectedCard(const LiveMatchProps& props);

}  // namespace plinthora::desktop_app::dashboard::live_match
