// The card of champion select: the round is open, the buckets not yet.
#pragma once

#include "desktop_app/dashboard/live_match/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node ChampSelectCard(const LiveMatchProps& props);

}  // namespace plinthora::desktop_app::dashboard::live_match
