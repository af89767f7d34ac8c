// The resolved round: the streamer's part in first blood and the winning bucket.
#pragma once

#include "desktop_app/dashboard/live_match/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node ResolvedCard(const LiveMatchProps& props);

}  // namespace plinthora::desktop_app::dashboard::live_match
