// What the page state, actions and tasks reach the outside world through: the clock of their
// pauses, the local storage, the build's settings and the system browser. Tests pass their own.
#pragma once

#include "platform/build_settings/build_settings.hpp"
#include "reactive/clock.hpp"
#include "storage/storage.hpp"

#include <functional>
#include <string>

namespace plinthora::hooks::shared {

// Opens an address in the system's default browser; false when it could not be handed over.
using OpenUri = std::function<bool(const std::string& uri)>;

struct Services {
    reactive::Clock* clock = nullptr;  // outlives every task and load
    storage::Storage storage;
    platform::BuildSettings settings;
    OpenUri open_uri;
};

}  // namespace plinthora::hooks::shared
