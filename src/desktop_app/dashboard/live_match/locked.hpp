// The locked round, waiting for the game's first blood.
#pragma once

#include "desktop_app/dashboard/live_match/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node LockedCard(const LiveMatchProps& props);

}  // namespace plinthora::desktop_app::dashboard::live_match
