// The Live Match page: the streamer's badge, then the card of the current stage.
#pragma once

#include "desktop_app/dashboard/live_match/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node LiveMatch(const LiveMatchProps& props);

}  // namespace plinthora::desktop_app::dashboard::live_match
