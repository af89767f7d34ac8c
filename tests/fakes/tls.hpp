// What the loopback fakes share: a TLS identity made at test time (a fresh P-256 key and a
// self-signed certificate for 127.0.0.1, ::1 and localhost, valid from an hour ago for a day),
// and a runner that serves an httplib server on a thread of its own.
#pragma once

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace plinthora::fakes {

struct TlsIdentity {
    std::string certificate_pem;  // also the one trust anchor a client needs
    std::string private_key_pem;
};

// Makes a new identity; throws std::runtime_error when OpenSSL fails (a broken test machine).
TlsIdentity make_tls_identity();

// One identity shared by every fake of this test process (made on first use).
const TlsIdentity& test_tls_identity();

// An HTTPS server that presents the identity.
std::unique_ptr<httplib::SSLServer> make_tls_server(
    const TlsIdentity& identity = test_tls_identity());

// Writes the certificate as a PEM file in `folder` and returns its path, for clients that take
// a CA file.
std::filesystem::path write_certificate_file(const std::filesystem::path& folder,
                                             const TlsIdentity& identity = test_tls_identity());

// Runs a server on 127.0.0.1 in a thread of its own until destroyed. The socket takes
// SO_REUSEADDR only, so a port can be taken again right after a stop but never shared.
class ServerThread {
public:
    // Binds 127.0.0.1:port (0: a free port) and starts serving; throws std::runtime_error when
    // the port cannot be bound.
    ServerThread(httplib::Server& server, std::uint16_t port = 0);
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    std::uint16_t port() const { return port_; }

private:
    httplib::Server& server_;
    std::uint16_t port_ = 0;
    std::atomic<bool> ended_{false};
    std::thread thread_;
};

}  // namespace plinthora::fakes
