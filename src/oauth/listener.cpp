#include "oauth/listener.hpp"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>

namespace plinthora::oauth {
namespace {

#define PLINTHORA_PAGE_STYLE                                                              \
    "body{background:#050505;color:#eee;font-family:'Space Mono',monospace;display:flex;" \
    "align-items:center;justify-content:center;height:100vh;margin:0}div{text-align:center}"

constexpr std::string_view success_html =
    "<!doctype html><html><head><meta "
    "charset=\"utf-8\"><title>Plinthora</title><style>" PLINTHORA_PAGE_STYLE
    "h1{color:#8a4a3a;font-family:Tektur,sans-serif}</style></head><body><div><h1>Plinthora</h1>"
    "<p>You're signed in. You can close this tab and return to the app.</p></div></body></html>";

constexpr std::string_view failure_html =
    "<!doctype html><html><head><meta "
    "charset=\"utf-8\"><title>Plinthora</title><style>" PLINTHORA_PAGE_STYLE
    "h1{color:#ff5a5a;font-family:Tektur,sans-serif}</style></head><body><div><h1>Sign-in "
    "failed</h1><p>Something went wrong. Close this tab and try again from the app.</p></div>"
    "</body></html>";

#undef PLINTHORA_PAGE_STYLE

constexpr std::string_view html_type = "text/html; charset=utf-8";

// The port is ours alone: SO_REUSEADDR lets a fresh listener bind past old connections in
// TIME_WAIT, and without SO_REUSEPORT no other socket can bind it beside us.
void exclusive_socket_options(socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

// True unless the machine lacks the address itself (no IPv6, or IPv6 off on the loopback): a
// socket binds to it on a port of the system's choosing. Any other failure counts as present,
// so the caller treats it as taken.
bool address_present(const std::string& host) {
    sockaddr_storage storage{};
    socklen_t length = 0;
    if (auto& v4 = reinterpret_cast<sockaddr_in&>(storage);
        inet_pton(AF_INET, host.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        length = sizeof(sockaddr_in);
    } else if (auto& v6 = reinterpret_cast<sockaddr_in6&>(storage);
               inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        length = sizeof(sockaddr_in6);
    } else {
        return false;
    }
    const int fd = ::socket(storage.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno != EAFNOSUPPORT;
    const bool missing = ::bind(fd, reinterpret_cast<const sockaddr*>(&storage), length) != 0 &&
                         errno == EADDRNOTAVAIL;
    ::close(fd);
    return !missing;
}

}  // namespace

std::string_view success_page() {
    return success_html;
}
std::string_view failure_page() {
    return failure_html;
}

struct CallbackListener::State {
    httplib::Server server;
    std::string host;
    std::uint16_t port = 0;
    std::atomic<bool> finished{false};
    std::atomic<bool> stopped{false};

    std::mutex mutex;  // guards what follows
    bool started = false;
    bool answered = false;
    std::function<void(CallbackResult)> sink;
    std::string expected_state;

    // Runs on the server's worker threads.
    void handle(const httplib::Request& request, httplib::Response& response) {
        std::function<void(CallbackResult)> taken;
        {
            const std::lock_guard lock(mutex);
            if (!started || answered || !is_callback_target(request.target)) {
                response.status = 404;
                return;
            }
            const CallbackQuery query = parse_callback_query(request.target);
            // Any page the browser shows can send a request here; only the callback that
            // carries this attempt's state may end it.
            if (!carries_expected_state(query, expected_state)) {
                response.status = 400;
                response.set_content(std::string(failure_html), std::string(html_type));
                return;
            }
            const CallbackResult result = decide_callback(query, expected_state);
            response.status = result.succeeded() ? 200 : 400;
            response.set_content(std::string(result.succeeded() ? success_html : failure_html),
                                 std::string(html_type));
            answered = true;
            taken = std::move(sink);
            sink = nullptr;
            if (taken) taken(result);
        }
        taken = nullptr;  // the sender goes with it
        stop();
    }

    // The library's stop() must run once, and only while the server runs.
    void stop() {
        if (!stopped.exchange(true)) server.stop();
    }
};

CallbackListener::CallbackListener(std::shared_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<CallbackListener> CallbackListener::bind(std::string_view host,
                                                         std::uint16_t port) {
    auto state = std::make_shared<State>();
    state->host = std::string(host);
    httplib::Server& server = state->server;
    server.set_socket_options(exclusive_socket_options);
    // Short waits keep a connection the browser opened but never used from holding a worker.
    server.set_keep_alive_max_count(1);
    server.set_keep_alive_timeout(1);
    server.set_read_timeout(5);
    server.set_write_timeout(5);
    State* raw = state.get();
    server.set_pre_routing_handler(
        [raw](const httplib::Request& request, httplib::Response& response) {
            raw->handle(request, response);
            return httplib::Server::HandlerResponse::Handled;
        });

    int bound = 0;
    if (port == 0) {
        bound = server.bind_to_any_port(state->host);
    } else if (server.bind_to_port(state->host, port)) {
        bound = port;
    }
    if (bound <= 0 || bound > 65535) return nullptr;
    state->port = static_cast<std::uint16_t>(bound);

    std::thread([state] {
        state->server.listen_after_bind();
        state->finished = true;
        // The listener has ended: a sender it still holds goes now, so the receiver can tell.
        std::function<void(CallbackResult)> dropped;
        {
            const std::lock_guard lock(state->mutex);
            dropped = std::move(state->sink);
            state->sink = nullptr;
            state->answered = true;
        }
    }).detach();

    // stop() only takes effect once the server runs, so wait for that before handing it out;
    // listening either starts at once or fails at once.
    while (!state->server.is_running() && !state->finished) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    if (!state->server.is_running()) return nullptr;
    return std::unique_ptr<CallbackListener>(new CallbackListener(std::move(state)));
}

CallbackListener::~CallbackListener() {
    stop();
}

std::uint16_t CallbackListener::port() const {
    return state_->port;
}
const std::string& CallbackListener::host() const {
    return state_->host;
}

void CallbackListener::start(std::function<void(CallbackResult)> sink, std::string expected_state) {
    std::function<void(CallbackResult)> refused;
    const std::lock_guard lock(state_->mutex);
    if (state_->answered) {
        refused = std::move(sink);
        return;
    }
    state_->sink = std::move(sink);
    state_->expected_state = std::move(expected_state);
    state_->started = true;
}

void CallbackListener::stop() {
    state_->stop();
}

std::optional<CallbackListeners> bind_callback_listeners(std::uint16_t port) {
    CallbackListeners listeners;
    for (const std::string_view host : listener_hosts) {
        if (auto listener = CallbackListener::bind(host, port)) {
            if (port == 0) port = listener->port();
            listeners.push_back(std::move(listener));
        } else if (address_present(std::string(host))) {
            // Whoever holds the port there would receive the code the browser brings back.
            return std::nullopt;
        }
    }
    if (listeners.empty()) return std::nullopt;
    return listeners;
}

CallbackServer::CallbackServer(reactive::Receiver<CallbackResult> receiver,
                               CallbackListeners listeners)
    : receiver_(std::move(receiver)), listeners_(std::move(listeners)) {}

CallbackServer::~CallbackServer() {
    for (auto& listener : listeners_) {
        if (listener) listener->stop();
    }
}

CallbackServer start_callback_server(CallbackListeners listeners, std::string expected_state) {
    auto [sender, receiver] = reactive::channel<CallbackResult>();
    for (auto& listener : listeners) {
        listener->start([tx = sender](CallbackResult result) { tx.send(std::move(result)); },
                        expected_state);
    }
    return CallbackServer(std::move(receiver), std::move(listeners));
}

}  // namespace plinthora::oauth
