// The title bar's two link indicators, Twitch and the backend server, each a value of its own.
#pragma once

#include "reactive/signal.hpp"
#include "shared_types.hpp"

namespace plinthora::context::titlebar {

struct TitleBarStatus {
    reactive::Signal<LinkStatus> twitch{LinkStatus::Offline};
    reactive::Signal<LinkStatus> server{LinkStatus::Offline};
};

}  // namespace plinthora::context::titlebar
