// A small HTTP/1.1 server on a free loopback port that records each request exactly as it came
// over the wire (header order and spelling included) and answers from a script. The fakes of the
// plain-http services build on it; it stops and joins its threads in its destructor.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace plinthora::fakes {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;
    std::string target;  // path and query as sent
    HeaderList headers;  // in wire order, names as spelled
    std::string body;

    // The value of the first header of that name (case-insensitive), or empty.
    std::string header(std::string_view name) const;
    bool has_header(std::string_view name) const;
    std::string path() const;  // target without its query
};

struct Reply {
    int status = 200;
    HeaderList headers{};  // Content-Length and Connection are added
    std::string body{};
    std::chrono::milliseconds delay{0};  // wait before answering (cut short by the destructor)
    std::string raw{};  // when not empty, these bytes are sent instead of a formed reply
    bool drop = false;  // close the connection without answering
};

class WireServer {
public:
    using Handler = std::function<Reply(const RecordedRequest&)>;

    // Listens on 127.0.0.1:port (0: a free port); throws std::runtime_error when it cannot.
    explicit WireServer(Handler handler, std::uint16_t port = 0);
    ~WireServer();
    WireServer(const WireServer&) = delete;
    WireServer& operator=(const WireServer&) = delete;

    std::uint16_t port() const { return port_; }
    std::string origin() const;  // "http://127.0.0.1:<port>"

    std::vector<RecordedRequest> requests() const;
    std::size_t request_count() const;
    // Waits until at least `count` requests were recorded or the time is up.
    bool wait_for_requests(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    void accept_loop();
    void serve(int connection);
    bool wait_readable(int fd) const;
    bool stopping() const;

    Handler handler_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    std::uint16_t port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    std::vector<RecordedRequest> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace plinthora::fakes
