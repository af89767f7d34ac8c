/*
 * Answers chat posts through a WireServer, which calls handle under this fake's own mutex. A
 * scripted reply overrides every check. Otherwise a wrong method or path gets 404, a missing
 * Bearer token or Client-Id gets 401, and anything else gets a fixed 200 sent-message reply.
 */
#include "fakes/fake_twitch_helix.hpp"

namespace plinthora::fakes {

FakeTwitchHelix::FakeTwitchHelix(std::uint16_t port)
    : server_([this](const RecordedRequest& request) { return handle(request); }, port) {}

void FakeTwitchHelix::script(Reply reply) {
    std::lock_guard lock(mutex_);
    scripted_ = std::move(reply);
}

Reply FakeTwitchHelix::handle(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    // Once a reply is scripted, even unknown paths receive it.
    if (scripted_) return *scripted_;
    if (request.method != "POST" || request.path() != helix_chat_path) {
        return Reply{.status = 404, .body = R"({"error":"Not Found","status":404})"};
    }
    if (!request.header("Authorization").starts_with("Bearer ") ||
        request.header("Client-Id").empty()) {
        return Reply{
            .status = 401,
            .headers = {{"Content-Type", "application/json"}},
            .body = R"({"error":"Unauthorized","status":401,"message":"OAuth token is missing"})"};
    }
    return Reply{.status = 200,
                 .headers = {{"Content-Type", "application/json"}},
                 .body = R"({"data":[{"message_id":"fake-message-1","is_sent":true}]})"};
}

}  // namespace plinthora::fakes
