// The Help card on the moments of a match that move a round: open, lock, resolve, remake.
#pragma once

#include "desktop_app/dashboard/help/layout.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::help {

html::Node MatchTimeline(const HelpSectionProps& props);

}  // namespace plinthora::desktop_app::dashboard::help
