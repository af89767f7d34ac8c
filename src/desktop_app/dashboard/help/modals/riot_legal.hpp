// The Riot legal dialog: the notice that Riot Games does not endorse the program.
#pragma once

#include "desktop_app/dashboard/help/modals/policy.hpp"
#include "html/node.hpp"

namespace plinthora::desktop_app::dashboard::help::modals {

html::Node RiotLegalModal(const PolicyModalProps& props);

}  // namespace plinthora::desktop_app::dashboard::help::modals
