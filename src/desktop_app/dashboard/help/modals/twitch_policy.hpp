// The Twitch policy dialog: a free game without wagering, and chat posts only as allowed.
#pragma once

#include "desktop_app/dashboard/help/modals/policy.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::help::modals {

html::Node TwitchPolicyModal(const PolicyModalProps& props);

}  // namespace plinthora::desktop_app::dashboard::help::modals
