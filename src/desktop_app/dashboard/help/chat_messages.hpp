// The Help card on the three chat announcements.
#pragma once

#include "desktop_app/dashboard/help/layout.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::help {

html::Node ChatMessages(const HelpSectionProps& props);

}  // namespace plinthora::desktop_app::dashboard::help
