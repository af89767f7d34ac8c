// The Help card on the stream delay setting.
#pragma once

#include "desktop_app/dashboard/help/layout.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::help {

html::Node StreamDelay(const HelpSectionProps& props);

}  // namespace plinthora::desktop_app::dashboard::help
