// The voided round: its stamp, why, and the untouched records.
#pragma once

#include "desktop_app/dashboard/live_match/props.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

html::Node VoidedCard(const LiveMatchProps& props);

}  // namespace plinthora::desktop_app::dashboard::live_match
