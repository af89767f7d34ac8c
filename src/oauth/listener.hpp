// The loopback listeners that receive the sign-in callback from the browser: one per loopback
// address, each on a thread of its own, each ended by the one callback that carries the
// attempt's state. A callback with another state, or none, gets the failure page and is ignored.
//
// A listener owns its port exclusively (no other socket may share it) and frees it as soon as it
// has answered its callback or is stopped, so the next sign-in in the same run can bind again.
#pragma once

#include "oauth/callback_query.hpp"
#include "oauth/oauth.hpp"
#include "reactive/channel.hpp"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::oauth {

// The listener addresses, in binding order.
inline constexpr std::array<std::string_view, 2> listener_hosts = {"127.0.0.1", "::1"};

// Every local program can reach the listeners, so none may hold them: a connection must bring
// its whole request head within this time of its accept, however slowly its bytes come, ...
inline constexpr std::chrono::milliseconds request_head_deadline{3'000};
// ...and in no more than this many bytes; ...
inline constexpr std::size_t max_request_head_bytes = 32 * 1024;
// ...and a listener holds at most this many connections: one more closes the oldest, so the
// browser's, which brings its head at once, gets through a flood of idle ones.
inline constexpr std::size_t max_callback_connections = 32;

// The success and failure pages sent to the browser.
std::string_view success_page();
std::string_view failure_page();

// One bound loopback HTTP listener, on a thread of its own. It accepts connections from the
// moment it is bound; until it is started, every request is answered 404. Destroying it stops it
// and frees its port.
class CallbackListener {
public:
    // Binds host:port; null when the address cannot be bound (in use, no IPv6).
    static std::unique_ptr<CallbackListener> bind(std::string_view host, std::uint16_t port);
    ~CallbackListener();
    CallbackListener(const CallbackListener&) = delete;
    CallbackListener& operator=(const CallbackListener&) = delete;

    std::uint16_t port() const;
    const std::string& host() const;

    // Takes the result sink (called at most once, from a listener thread) and the expected
    // state. The sink is destroyed when the listener has answered its callback or has ended.
    void start(std::function<void(CallbackResult)> sink, std::string expected_state);

    // Stops listening and frees the port; a listener that already answered is not affected.
    void stop();

    struct State;

private:
    explicit CallbackListener(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

using CallbackListeners = std::vector<std::unique_ptr<CallbackListener>>;

// Binds every listener address with the given port. An address the machine does not have (no
// IPv6) is skipped; one whose port another socket holds fails the whole attempt, since the
// browser may reach that holder. With port 0 the first address picks a free port and the others
// use the same one. None bound: nothing.
std::optional<CallbackListeners> bind_callback_listeners(std::uint16_t port = callback_port);

// The receiving end of one sign-in attempt. Every listener holds a sender until it has answered
// its callback or has ended, so try_recv() reports closed once none can answer any more.
// Dropping it ends the attempt: every listener still waiting is stopped and its port freed.
class CallbackServer {
public:
    CallbackServer(reactive::Receiver<CallbackResult> receiver, CallbackListeners listeners);
    CallbackServer(CallbackServer&&) noexcept = default;
    CallbackServer& operator=(CallbackServer&&) noexcept = default;
    ~CallbackServer();

    // Main thread only; never blocks.
    reactive::Received<CallbackResult> try_recv() { return receiver_.try_recv(); }

private:
    reactive::Receiver<CallbackResult> receiver_;
    CallbackListeners listeners_;
};

// Starts every listener with its own sender and its own copy of the expected state.
CallbackServer start_callback_server(CallbackListeners listeners, std::string expected_state);

}  // namespace plinthora::oauth
