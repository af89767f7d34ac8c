#include "oauth/listener.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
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

using Clock = std::chrono::steady_clock;

// The parts of a socket address for a loopback host text; none for a host that is no address.
std::optional<std::pair<sockaddr_storage, socklen_t>> socket_address(const std::string& host,
                                                                     std::uint16_t port) {
    sockaddr_storage storage{};
    if (auto& v4 = reinterpret_cast<sockaddr_in&>(storage);
        inet_pton(AF_INET, host.c_str(), &v4.sin_addr) == 1) {
        v4.sin_family = AF_INET;
        v4.sin_port = htons(port);
        return std::pair{storage, socklen_t{sizeof(sockaddr_in)}};
    }
    if (auto& v6 = reinterpret_cast<sockaddr_in6&>(storage);
        inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) == 1) {
        v6.sin6_family = AF_INET6;
        v6.sin6_port = htons(port);
        return std::pair{storage, socklen_t{sizeof(sockaddr_in6)}};
    }
    return std::nullopt;
}

// True unless the machine lacks the address itself (no IPv6, or IPv6 off on the loopback): a
// socket binds to it on a port of the system's choosing. Any other failure counts as present,
// so the caller treats it as taken.
bool address_present(const std::string& host) {
    const auto address = socket_address(host, 0);
    if (!address) return false;
    const int fd = ::socket(address->first.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno != EAFNOSUPPORT;
    const bool missing =
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address->first), address->second) != 0 &&
        errno == EADDRNOTAVAIL;
    ::close(fd);
    return !missing;
}

// A listening socket on host:port, or -1. The port is ours alone: SO_REUSEADDR lets a fresh
// listener bind past old connections in TIME_WAIT, and without SO_REUSEPORT no other socket can
// bind it beside us.
int listening_socket(const std::string& host, std::uint16_t port) {
    const auto address = socket_address(host, port);
    if (!address) return -1;
    const int fd =
        ::socket(address->first.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    if (address->first.ss_family == AF_INET6) {
        setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof(yes));
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address->first), address->second) != 0 ||
        ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::uint16_t bound_port(int fd) {
    sockaddr_storage storage{};
    socklen_t length = sizeof(storage);
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0) return 0;
    if (storage.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(storage).sin6_port);
    }
    return ntohs(reinterpret_cast<const sockaddr_in&>(storage).sin_port);
}

std::string http_response(int status, std::string_view body) {
    const char* reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Bad Request";
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
    if (!body.empty()) text.append("Content-Type: ").append(html_type).append("\r\n");
    text.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n");
    text.append("Connection: close\r\n\r\n").append(body);
    return text;
}

// Where the request head ends (after its empty line), or npos while it is incomplete.
std::size_t head_end(std::string_view bytes) {
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
         at = bytes.find('\n', at + 1)) {
        if (bytes.substr(at + 1).starts_with("\n")) return at + 2;
        if (bytes.substr(at + 1).starts_with("\r\n")) return at + 3;
    }
    return std::string_view::npos;
}

// The target of a request line "METHOD TARGET HTTP/1.x"; none when the line is malformed.
std::optional<std::string_view> request_target(std::string_view head) {
    std::string_view line = head.substr(0, head.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t first = line.find(' ');
    if (first == 0 || first == std::string_view::npos) return std::nullopt;
    const std::size_t second = line.find(' ', first + 1);
    if (second == std::string_view::npos || second == first + 1) return std::nullopt;
    if (!line.substr(second + 1).starts_with("HTTP/1.")) return std::nullopt;
    return line.substr(first + 1, second - first - 1);
}

// One accepted connection: its request head as it arrives, then the answer as it leaves.
struct Connection {
    int fd = -1;
    Clock::time_point deadline;
    std::string received;
    std::string answer;
    std::size_t sent = 0;
    bool answering = false;
    bool ends_listener = false;  // the callback's own answer
};

}  // namespace

std::string_view success_page() {
    return success_html;
}
std::string_view failure_page() {
    return failure_html;
}

// The listener runs one thread of its own: a poll() loop over the listening socket and at most
// max_callback_connections connections, each of which must bring its whole request head within
// request_head_deadline of its accept, however slowly the bytes trickle in. A connection beyond
// the bound closes the oldest, so a flood of idle connections cannot keep the browser out.
struct CallbackListener::State {
    std::string host;
    std::uint16_t port = 0;
    int listen_fd = -1;  // the loop's own once it runs
    int wake_fd = -1;    // stop() wakes the loop through it

    std::mutex mutex;  // guards what follows
    bool started = false;
    bool answered = false;
    bool stopping = false;
    bool ended = false;  // the listening socket is closed: the port is free
    std::condition_variable ended_changed;
    std::function<void(CallbackResult)> sink;
    std::string expected_state;

    ~State() {
        if (listen_fd >= 0) ::close(listen_fd);
        if (wake_fd >= 0) ::close(wake_fd);
    }

    // The answer to one whole request head; true in the result when it is the callback that
    // ends this listener (its result is then handed over).
    std::pair<std::string, bool> answer(std::string_view head) {
        const std::optional<std::string_view> target = request_target(head);
        if (!target) return {http_response(400, {}), false};
        std::function<void(CallbackResult)> taken;
        std::pair<std::string, bool> reply;
        {
            const std::lock_guard lock(mutex);
            if (!started || answered || !is_callback_target(*target)) {
                return {http_response(404, {}), false};
            }
            const CallbackQuery query = parse_callback_query(*target);
            // Any page the browser shows can send a request here; only the callback that
            // carries this attempt's state may end it.
            if (!carries_expected_state(query, expected_state)) {
                return {http_response(400, failure_html), false};
            }
            const CallbackResult result = decide_callback(query, expected_state);
            reply = {http_response(result.succeeded() ? 200 : 400,
                                   result.succeeded() ? success_html : failure_html),
                     true};
            answered = true;
            taken = std::move(sink);
            sink = nullptr;
            if (taken) taken(result);
        }
        return reply;  // the sender goes with `taken`
    }

    void close_listening_socket() {
        if (listen_fd < 0) return;
        ::close(listen_fd);
        listen_fd = -1;
        const std::lock_guard lock(mutex);
        ended = true;
        ended_changed.notify_all();
    }

    bool stop_requested() {
        const std::lock_guard lock(mutex);
        return stopping;
    }

    void run();
    void read_from(Connection& connection);
    void write_to(Connection& connection);
};

void CallbackListener::State::read_from(Connection& connection) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (got <= 0) {
            connection.deadline = Clock::time_point::min();  // gone or broken: close it
            return;
        }
        connection.received.append(buffer, static_cast<std::size_t>(got));
        const std::size_t end = head_end(connection.received);
        if (end != std::string::npos) {
            auto [answer, ends_listener] =
                this->answer(std::string_view(connection.received).substr(0, end));
            connection.answer = std::move(answer);
            connection.answering = true;
            connection.ends_listener = ends_listener;
            // The port is free before the browser has the page, so the next attempt binds.
            if (ends_listener) close_listening_socket();
            write_to(connection);
            return;
        }
        if (connection.received.size() > max_request_head_bytes) {
            connection.deadline = Clock::time_point::min();
            return;
        }
    }
}

void CallbackListener::State::write_to(Connection& connection) {
    while (connection.sent < connection.answer.size()) {
        const ssize_t put =
            ::send(connection.fd, connection.answer.data() + connection.sent,
                   connection.answer.size() - connection.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (put <= 0) break;
        connection.sent += static_cast<std::size_t>(put);
    }
    connection.deadline = Clock::time_point::min();  // answered (or failed): close it
}

void CallbackListener::State::run() {
    std::vector<Connection> connections;  // in the order accepted
    std::vector<pollfd> polled;
    bool callback_answered = false;
    Clock::time_point accept_again = Clock::time_point::min();
    auto close_connection = [](const Connection& connection) { ::close(connection.fd); };

    while (!stop_requested()) {
        // Done: closed, the ones out of time included; the callback's answer ends the loop.
        Clock::time_point now = Clock::now();
        std::erase_if(connections, [&](const Connection& connection) {
            if (connection.deadline > now) return false;
            callback_answered = callback_answered || connection.ends_listener;
            close_connection(connection);
            return true;
        });
        if (callback_answered) break;

        polled.clear();
        polled.push_back({wake_fd, POLLIN, 0});
        const bool accepting = listen_fd >= 0 && now >= accept_again;
        if (accepting) polled.push_back({listen_fd, POLLIN, 0});
        Clock::time_point wake_at = Clock::time_point::max();
        if (listen_fd >= 0 && !accepting) wake_at = accept_again;  // out of descriptors
        for (const Connection& connection : connections) {
            polled.push_back(
                {connection.fd, static_cast<short>(connection.answering ? POLLOUT : POLLIN), 0});
            wake_at = std::min(wake_at, connection.deadline);
        }
        int timeout_ms = -1;
        if (wake_at != Clock::time_point::max()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake_at - now).count();
            timeout_ms = static_cast<int>(std::clamp<std::int64_t>(left, 0, 60'000));
        }
        if (::poll(polled.data(), polled.size(), timeout_ms) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (polled[0].revents != 0) continue;  // stop() asked; the loop's test ends it

        const std::size_t first_connection = accepting ? 2 : 1;
        for (std::size_t i = 0; i < connections.size(); ++i) {
            const short events = polled[first_connection + i].revents;
            if (events == 0) continue;
            if (connections[i].answering) {
                write_to(connections[i]);
            } else {
                read_from(connections[i]);
            }
        }

        if (accepting && polled[1].revents != 0) {
            for (;;) {
                const int fd = ::accept4(listen_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0) {
                    // Out of descriptors: let the program breathe before trying again.
                    if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                        accept_again = Clock::now() + std::chrono::milliseconds(100);
                    }
                    break;
                }
                if (connections.size() >= max_callback_connections) {
                    close_connection(connections.front());
                    connections.erase(connections.begin());
                }
                Connection accepted;
                accepted.fd = fd;
                accepted.deadline = Clock::now() + request_head_deadline;
                connections.push_back(std::move(accepted));
            }
        }
    }

    for (Connection& connection : connections) close_connection(connection);
    close_listening_socket();
    // The listener has ended: a sender it still holds goes now, so the receiver can tell.
    std::function<void(CallbackResult)> dropped;
    const std::lock_guard lock(mutex);
    dropped = std::move(sink);
    sink = nullptr;
    answered = true;
}

CallbackListener::CallbackListener(std::shared_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<CallbackListener> CallbackListener::bind(std::string_view host,
                                                         std::uint16_t port) {
    auto state = std::make_shared<State>();
    state->host = std::string(host);
    state->listen_fd = listening_socket(state->host, port);
    if (state->listen_fd < 0) return nullptr;
    state->port = bound_port(state->listen_fd);
    state->wake_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (state->port == 0 || state->wake_fd < 0) return nullptr;
    std::thread([state] { state->run(); }).detach();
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
    std::unique_lock lock(state_->mutex);
    state_->stopping = true;
    const std::uint64_t one = 1;
    static_cast<void>(::write(state_->wake_fd, &one, sizeof one));
    // The port is free when this returns.
    state_->ended_changed.wait(lock, [&] { return state_->ended; });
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
