/*
 * Builds the GET of the game's all-game-data endpoint, sends it through the reactive HTTP path and
 * turns the outcome into a record or nothing. fetch_all_game_data chains the steps: it builds the
 * request, awaits http_send and passes the outcome to all_game_data_of.
 */
#include "riot/riot.hpp"

#include "platform/json/result.hpp"
#include "reactive/http_send.hpp"

namespace plinthora::riot {

platform::http::Request all_game_data_request(std::string_view base) {
    platform::http::Request request;
    request.method = platform::http::Method::Get;
    request.url = std::string(base) + "/allgamedata";
    request.timeout = request_timeout;
    request.accept_any_certificate = true;
    return request;
}

std::optional<AllGameData> all_game_data_of(const platform::http::Outcome& outcome) {
    if (!outcome.ok()) return std::nullopt;
    const platform::http::Response& response = outcome.value();
    // Only statuses 200 through 299 are read. A 404 or 503 reply yields nothing, even with a body.
    if (response.status < 200 || response.status > 299) return std::nullopt;
    return platform::json::to_optional(read_all_game_data(response.body));
}

reactive::Task<std::optional<AllGameData>> fetch_all_game_data(std::string base) {
    const platform::http::Outcome outcome =
        co_await reactive::http_send(all_game_data_request(base));
    co_return all_game_data_of(outcome);
}

}  // namespace plinthora::riot
