// The streamer's badge: champion portrait or initials, role, Riot ID, team and game clock.
#pragma once

#include "desktop_app/dashboard/live_match/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node StreamerBadge(const LiveMatchProps& props);

}  // namespace plinthora::desktop_app::dashboard::live_match
