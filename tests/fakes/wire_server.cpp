/*
 * Implements the loopback HTTP fake. The constructor binds a listening socket and starts an accept
 * thread, and that thread starts one thread per connection. Each connection thread reads one
 * request head and body, records the request under the mutex, asks the handler for a Reply, writes
 * it and closes. The mutex guards the stopping flag, the recorded requests and the list of
 * connection threads. The condition variable wakes both the request-count waiters and the delayed
 * replies. The destructor writes one byte to a pipe that every poll also watches, which makes
 * blocked reads return; it then joins the acceptor before any connection thread.
 */
#include "fakes/wire_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <stdexcept>

namespace plinthora::fakes {
namespace {

// Sizes must match first; then each byte is compared after std::tolower. The cast to unsigned char
// keeps bytes above 127 from reaching std::tolower as negative values.
bool equals_ci(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Only spaces and tabs are removed, from both ends, so a value made only of blanks becomes empty.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// send may write fewer bytes than asked, hence the loop. MSG_NOSIGNAL makes a peer that already
// closed give an error instead of SIGPIPE. An interrupted call is retried; any other failure ends
// the loop silently, with the rest unsent.
void send_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// A status not listed here gets the generic phrase, so 302 goes out as "HTTP/1.1 302 Status".
std::string reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

}  // namespace

// The first match in wire order wins. An absent header and a header with an empty value both give
// an empty string; has_header tells them apart.
std::string RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equals_ci(key, name)) return value;
    }
    return {};
}

bool RecordedRequest::has_header(std::string_view name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& h) { return equals_ci(h.first, name); });
}

// With no '?', find gives npos and the whole target is kept; "/a?b=1" gives "/a".
std::string RecordedRequest::path() const {
    return target.substr(0, target.find('?'));
}

WireServer::WireServer(Handler handler, std::uint16_t port) : handler_(std::move(handler)) {
    // SOCK_CLOEXEC keeps the descriptor out of child processes that a test may start.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) throw std::runtime_error("socket");
    // Address reuse only: no second process may share the port.
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    // When bind or listen fails, the listener is closed before throwing, because the destructor
    // never runs for a constructor that throws.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 64) != 0) {
        ::close(listener_);
        throw std::runtime_error("bind");
    }
    // Reads back the port the kernel picked, which is how port 0 becomes a real, reportable port.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The read end is polled by every thread; only the destructor writes to the other end.
    if (::pipe2(wake_, O_CLOEXEC) != 0) {
        ::close(listener_);
        throw std::runtime_error("pipe");
    }
    // The thread starts last, so every descriptor it uses already exists.
    acceptor_ = std::thread([this] { accept_loop(); });
}

// The byte on the pipe is never read, so the read end stays readable and every poll, current or
// later, returns at once. The acceptor is joined before the connection list is swapped out; since
// it checks stopping_ under the lock before adding a thread, nothing can be added after the swap.
WireServer::~WireServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    const char byte = 0;
    static_cast<void>(::write(wake_[1], &byte, 1));
    acceptor_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    for (auto& thread : connections) thread.join();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

std::string WireServer::origin() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<RecordedRequest> WireServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t WireServer::request_count() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

// The predicate runs under the lock, so a count already reached, or zero, returns true at once.
// The result is false only on timeout.
bool WireServer::wait_for_requests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

bool WireServer::stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

// Waits with no timeout. It returns false whenever the wake pipe is readable, even if fd is ready
// too. It returns true for any event on fd, hangup and error included, so the caller's recv sees
// the end.
bool WireServer::wait_readable(int fd) const {
    pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    while (true) {
        const int n = ::poll(fds, 2, -1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || (fds[1].revents != 0)) return false;
        return fds[0].revents != 0;
    }
}

// A failed accept is skipped. A connection accepted after shutdown began is closed unserved, and
// the loop ends.
void WireServer::accept_loop() {
    while (wait_readable(listener_)) {
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard lock(mutex_);
        if (stopping_) {
            ::close(connection);
            return;
        }
        connections_.emplace_back([this, connection] { serve(connection); });
    }
}

// Serves exactly one request per connection. Every read goes through wait_readable, so shutdown
// ends a connection that is still waiting for bytes. If no blank line arrives within about 1 MiB,
// or the peer closes first, the connection is closed and nothing is recorded.
void WireServer::serve(int connection) {
    std::string data;
    char buffer[8192];
    std::size_t head_end = std::string::npos;
    auto read_more = [&] {
        if (!wait_readable(connection)) return false;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
        return true;
    };
    while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
        if (data.size() > 1024 * 1024 || !read_more()) {
            ::close(connection);
            return;
        }
    }

    RecordedRequest request;
    std::string_view head(data.data(), head_end);
    const auto first_end = head.find("\r\n");
    std::string_view request_line = head.substr(0, first_end);
    // The method runs up to the first space and the target lies between the first and the last
    // space, so "GET /a b HTTP/1.1" gives the target "/a b". A line with one space leaves both
    // empty, but the request is still recorded.
    const auto space1 = request_line.find(' ');
    const auto space2 = request_line.rfind(' ');
    if (space1 != std::string_view::npos && space2 > space1) {
        request.method = std::string(request_line.substr(0, space1));
        request.target = std::string(request_line.substr(space1 + 1, space2 - space1 - 1));
    }
    std::size_t content_length = 0;
    if (first_end != std::string_view::npos) {
        std::string_view rest = head.substr(first_end + 2);
        while (!rest.empty()) {
            const auto end = rest.find("\r\n");
            const std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 2);
            const auto colon = line.find(':');
            // Lines without a colon are skipped. A later Content-Length overwrites an earlier one,
            // and from_chars leaves the current value when the digits do not parse.
            if (colon == std::string_view::npos) continue;
            std::string name(line.substr(0, colon));
            std::string value(trim(line.substr(colon + 1)));
            if (equals_ci(name, "Content-Length")) {
                std::from_chars(value.data(), value.data() + value.size(), content_length);
            }
            request.headers.emplace_back(std::move(name), std::move(value));
        }
    }
    // The body starts after the four bytes of the blank line. Bytes beyond Content-Length are
    // dropped by the substr below.
    const std::size_t body_start = head_end + 4;
    while (data.size() - body_start < content_length) {
        if (!read_more()) {
            ::close(connection);
            return;
        }
    }
    request.body = data.substr(body_start, content_length);

    {
        // The request is recorded before the handler runs, so waiters see it even while the reply
        // is delayed.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    changed_.notify_all();

    // The handler runs on the connection thread, outside the lock, so several handlers can run at
    // once.
    const Reply reply = handler_(request);
    if (reply.delay.count() > 0) {
        std::unique_lock lock(mutex_);
        // Only the destructor's notify with stopping_ set ends this early; the connection is then
        // closed with no reply.
        changed_.wait_for(lock, reply.delay, [&] { return stopping_; });
        if (stopping_) {
            ::close(connection);
            return;
        }
    }
    if (!reply.drop) {
        if (!reply.raw.empty()) {
            send_all(connection, reply.raw);
        } else {
            // Content-Length and Connection: close are appended after the handler's headers.
            std::string out =
                "HTTP/1.1 " + std::to_string(reply.status) + " " + reason(reply.status) + "\r\n";
            for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
            out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
            out += "Connection: close\r\n\r\n";
            out += reply.body;
            send_all(connection, out);
        }
    }
    ::shutdown(connection, SHUT_WR);
    ::close(connection);
}

}  // namespace plinthora::fakes
