// The card shown while the game loads.
#pragma once

#include "desktop_app/dashboard/live_match/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node LoadingCard(const LiveMatchProps& props);

}  // namespace plinthora::desktop_app::dashboard::live_match
