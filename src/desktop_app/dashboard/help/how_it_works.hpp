// The Help card on a prediction round: its three key figures and the four outcomes.
#pragma once

#include "desktop_app/dashboard/help/layout.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::help {

html::Node HowItWorks(const HelpSectionProps& props);

}  // namespace plinthora::desktop_app::dashboard::help
