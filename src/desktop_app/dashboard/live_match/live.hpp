// The open round: the countdown to the lock at 0:30 and the four buckets.
#pragma once

#include "desktop_app/dashboard/live_match/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node LiveCard(const LiveMatchProps& props);

}  // namespace plinthora::desktop_app::dashboard::live_match
