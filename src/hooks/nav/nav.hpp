// The dashboard's one navigation action.
#pragma once

#include "reactive/signal.hpp"
#include "shared_types.hpp"

namespace plinthora::hooks::nav {

// A tab was clicked (also the active one): the dashboard shows its page.
inline void on_nav_select(const reactive::Signal<NavPage>& nav_page, NavPage page) {
    nav_page.set(page);
}

}  // namespace plinthora::hooks::nav
