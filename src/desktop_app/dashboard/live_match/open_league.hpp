// The card shown while no League client runs.
#pragma once

#include "desktop_app/dashboard/live_match/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node OpenLeagueCard(const LiveMatchProps& props);

}  // namespace plinthora::desktop_app::dashboard::live_match
