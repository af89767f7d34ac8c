// The Help card with the common problems and what to do about them.
#pragma once

#include "desktop_app/dashboard/help/layout.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::help {

html::Node Troubleshooting(const HelpSectionProps& props);

}  // namespace plinthora::desktop_app::dashboard::help
