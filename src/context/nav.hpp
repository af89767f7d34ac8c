// The dashboard page shown; it survives sign-outs, so the next sign-in opens the last page.
#pragma once

#include "context/types.hpp"
#include "reactive/signal.hpp"

namespace plinthora::context::nav {

inline reactive::Signal<NavPage> make_nav_page() {
    return reactive::Signal<NavPage>(NavPage::LiveMatch);
}

}  // namespace plinthora::context::nav
