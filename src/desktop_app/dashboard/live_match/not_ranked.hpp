// The card of a live game that is not ranked Solo/Duo: no round runs.
#pragma once

#include "desktop_app/dashboard/live_match/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node NotRankedCard(const LiveMatchProps& props);

}  // namespace plinthora::desktop_app::dashboard::live_match
