// Posts one line into the signed-in streamer's own Twitch chat, and ignores the answer.
#pragma once

#include "platform/build_settings/build_settings.hpp"
#include "reactive/signal.hpp"
#include "reactive/task.hpp"
#include "shared_types.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace plinthora::chat {

inline constexpr std::string_view chat_path = "/helix/chat/messages";

// PL_TWITCH_CLIENT_ID when it is set and valid UTF-8, else the built-in client id. Read afresh
// at every call.
std::string twitch_client_id();

// {"broadcaster_id":<user id>,"message":<message>,"sender_id":<user id>}, compact.
std::string chat_body(std::string_view user_id, std::string_view message);

// Sends the line as the session's user into the session's channel: one attempt, 8 s for the
// whole request. Nothing is sent without a session; every failure passes unseen. The session is
// read once, when the task starts.
reactive::Task<void> post_chat_message(
    reactive::Signal<std::optional<Session>> session, std::string message,
    std::string api_origin = platform::build_settings().twitch_api_origin);

}  // namespace plinthora::chat
