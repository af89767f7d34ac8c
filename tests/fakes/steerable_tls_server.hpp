// An HTTPS server with the test identity on 127.0.0.1 that a test can stop and start again on
// the same port, and whose requests it can hold unanswered. The hold shares its owner's mutex,
// so a handler records what came in and then waits under that same lock.
#pragma once

#include "fakes/tls.hpp"

#include <httplib.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

namespace plinthora::fakes {

class SteerableTlsServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    // Listens at once on `port` (0: a free port); every request goes to `handler`.
    SteerableTlsServer(std::mutex& owner_mutex, Handler handler, std::uint16_t port = 0);
    // Releases held requests unanswered, then stops.
    ~SteerableTlsServer();
    SteerableTlsServer(const SteerableTlsServer&) = delete;
    SteerableTlsServer& operator=(const SteerableTlsServer&) = delete;

    std::uint16_t port() const { return port_; }
    bool listening() const { return thread_ != nullptr; }
    // Stops listening, so connections are refused (held requests go unanswered); resume()
    // listens on the same port again.
    void refuse();
    void resume();

    // While hanging, requests wait in wait_while_held (until released, refused or destroyed).
    void set_hang(bool hang);
    // For the handler, with `lock` held on the owner's mutex: waits while hanging; false when
    // the server is stopping and the request must go unanswered.
    bool wait_while_held(std::unique_lock<std::mutex>& lock);

private:
    void listen();
    void close();

    std::mutex& owner_mutex_;
    const Handler handler_;
    std::uint16_t port_ = 0;
    std::condition_variable released_;
    bool hang_ = false;     // under owner_mutex_
    bool closing_ = false;  // under owner_mutex_
    std::unique_ptr<httplib::SSLServer> server_;
    std::unique_ptr<ServerThread> thread_;
};

}  // namespace plinthora::fakes
