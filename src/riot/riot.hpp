// The game's Live Client Data service: the running game's players, events and clock, from one
// request with a fresh client that accepts the game's self-signed certificate and gives up after
// 1.5 s. Every failure is an absent answer.
#pragma once

#include "platform/http/http.hpp"
#include "reactive/task.hpp"
#include "riot/records.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace plinthora::riot {

inline constexpr std::string_view live_client_base = "https://127.0.0.1:2999/liveclientdata";
inline constexpr std::chrono::milliseconds request_timeout{1500};

// The GET of `/allgamedata` under `base`, without authorization.
platform::http::Request all_game_data_request(std::string_view base = live_client_base);

// The record read from a 2xx reply; nothing for any other status, a failed exchange or a body
// that does not read.
std::optional<AllGameData> all_game_data_of(const platform::http::Outcome& outcome);

// One reading of the running game from the service at `base` (the game's fixed address by
// default); nothing when no game answers in time or the reply does not read. Main thread.
reactive::Task<std::optional<AllGameData>> fetch_all_game_data(
    std::string base = std::string(live_client_base));

}  // namespace plinthora::riot
