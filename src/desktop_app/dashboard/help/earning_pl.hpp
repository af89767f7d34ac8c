// The Help card on the record every viewer keeps per channel.
#pragma once

#include "desktop_app/dashboard/help/layout.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::help {

html::Node EarningPl(const HelpSectionProps& props);

}  // namespace plinthora::desktop_app::dashboard::help
