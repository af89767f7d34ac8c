// The card of a round whose window closed without a single prediction.
#pragma once

#include "desktop_app/dashboard/live_match/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node EmptyPoolCard(const LiveMatchProps& props);

}  // namespace plinthora::desktop_app::dashboard::live_match
