// A stand-in for Twitch's Helix chat-messages API on a free loopback port (plain http): records
// every request and answers 200 with a sent message unless scripted otherwise.
#pragma once

#include "fakes/wire_server.hpp"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace plinthora::fakes {

inline constexpr std::string_view helix_chat_path = "/helix/chat/messages";

class FakeTwitchHelix {
public:
    explicit FakeTwitchHelix(std::uint16_t port = 0);

    // "http://127.0.0.1:<port>": the Twitch API origin to configure.
    std::string origin() const { return server_.origin(); }
    std::uint16_t port() const { return server_.port(); }

    // The reply to every later chat post.
    void script(Reply reply);

    std::vector<RecordedRequest> requests() const { return server_.requests(); }
    bool wait_for_requests(std::size_t count, std::chrono::milliseconds timeout) const {
        return server_.wait_for_requests(count, timeout);
    }

private:
    Reply handle(const RecordedRequest& request);

    mutable std::mutex mutex_;
    std::optional<Reply> scripted_;
    WireServer server_;  // last: stops before the state above goes
};

}  // namespace plinthora::fakes
