/*
 * Wraps a TLS server and its serving thread so a test can close it and reopen it on the same port.
 * Handlers are held on a condition variable that uses the owner's mutex. close sets closing_ under
 * that mutex and wakes held handlers before joining the thread, so stopping does not wait on a
 * held request.
 */
#include "fakes/steerable_tls_server.hpp"

#include <utility>

namespace plinthora::fakes {

SteerableTlsServer::SteerableTlsServer(std::mutex& owner_mutex, Handler handler, std::uint16_t port)
    : owner_mutex_(owner_mutex), handler_(std::move(handler)), port_(port) {
    listen();
}

SteerableTlsServer::~SteerableTlsServer() {
    close();
}

void SteerableTlsServer::listen() {
    server_ = make_tls_server();
    server_->set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            handler_(request, response);
            return httplib::Server::HandlerResponse::Handled;
        });
    thread_ = std::make_unique<ServerThread>(*server_, port_);
    // After a first listen on port 0, this keeps the bound port, so resume binds the same one.
    port_ = thread_->port();
}

void SteerableTlsServer::close() {
    {
        const std::lock_guard lock(owner_mutex_);
        closing_ = true;
    }
    released_.notify_all();
    thread_.reset();
    server_.reset();
    // Cleared only once the thread is gone, so requests after resume can be held again.
    const std::lock_guard lock(owner_mutex_);
    closing_ = false;
}

void SteerableTlsServer::refuse() {
    if (thread_) close();
}

void SteerableTlsServer::resume() {
    if (!thread_) listen();
}

void SteerableTlsServer::set_hang(bool hang) {
    {
        const std::lock_guard lock(owner_mutex_);
        hang_ = hang;
    }
    released_.notify_all();
}

bool SteerableTlsServer::wait_while_held(std::unique_lock<std::mutex>& lock) {
    released_.wait(lock, [this] { return !hang_ || closing_; });
    return !closing_;
}

}  // namespace plinthora::fakes
