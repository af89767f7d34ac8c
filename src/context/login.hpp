// The signed-in session shared by every task and page; none until a sign-in completes.
#pragma once

#include "reactive/signal.hpp"
#include "shared_types.hpp"

#include <optional>

namespace plinthora::context::login {

using SessionValue = reactive::Signal<std::optional<Session>>;

inline SessionValue make_session() {
    return SessionValue(std::nullopt);
}

}  // namespace plinthora::context::login
