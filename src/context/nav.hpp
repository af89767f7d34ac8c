// The dashboard page shown; it survives sign-outs, so the next sign-in opens the last page.
#pragma once

#include "reactive/signal.hpp"
#include "shared_types.hpp"

namespace plinthora::context::nav {

inline reactive::Signal<NavPage> make_nav_page() {
    return reactive::Signal<NavPage>(NavPage::LiveMatch);
}

}  // namespace plinthora::context::nav
