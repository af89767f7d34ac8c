/*
 * Builds a Twitch Helix chat-message request and sends it as the signed-in user into that user's
 * own channel. post_chat_message reads the session once and copies out the user id and token. It
 * takes the client id from twitch_client_id and the JSON body from chat_body, then awaits one HTTP
 * send and discards whatever it returns.
 */
#include "chat/chat.hpp"

#include "platform/env/env.hpp"
#include "reactive/http_send.hpp"

#include <nlohmann/json.hpp>

#include <chrono>

namespace plinthora::chat {

std::string twitch_client_id() {
    if (auto value = platform::env::utf8_variable("PL_TWITCH_CLIENT_ID")) return std::move(*value);
    return platform::build_settings().twitch_client_id;
}

std::string chat_body(std::string_view user_id, std::string_view message) {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["broadcaster_id"] = user_id;
    body["message"] = message;
    body["sender_id"] = user_id;
    // Indent -1 gives compact output. The replace handler turns invalid UTF-8 in the message into
    // the replacement character instead of making dump throw.
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

reactive::Task<void> post_chat_message(reactive::Signal<std::optional<Session>> session,
                                       std::string message, std::string api_origin) {
    const std::optional<Session>& current = session.peek();
    if (!current) co_return;
    // Both values are copied before the first co_await, so a sign-out or a session change while
    // the send is pending cannot alter this request.
    const std::string user_id = current->twitch_user_id;
    const std::string access_token = current->access_token;

    platform::http::Request request;
    request.method = platform::http::Method::Post;
    request.url = api_origin + std::string(chat_path);
    request.timeout = std::chrono::milliseconds(8000);
    request.headers = {platform::http::bearer(access_token),
                       {"Client-Id", twitch_client_id()},
                       {"Content-Type", "application/json"}};
    request.body = chat_body(user_id, message);
    // Whatever comes back, status or failure, is dropped: there is nothing to do about it.
    static_cast<void>(co_await reactive::http_send(std::move(request)));
}

}  // namespace plinthora::chat
