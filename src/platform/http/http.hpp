// HTTP requests: one fresh client per call, one attempt, a whole-request time-out, no redirects,
// only http and https, and exactly the headers the caller lists, in the caller's order.
#pragma once

#include "platform/result/result.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::platform::http {

enum class Method : std::uint8_t { Get, Post };

struct Header {
    std::string name;
    std::string value;

    bool operator==(const Header&) const = default;
};

struct Request {
    Method method = Method::Get;
    std::string url{};              // must start with "http://" or "https://"
    std::vector<Header> headers{};  // sent in this order; nothing else but Host and Content-Length
    std::string body{};             // bytes; a POST always sends its (possibly empty) body
    std::chrono::milliseconds timeout{15000};  // connecting, sending and receiving, body included
    // Skips certificate and host-name checks. Only for the game's own loopback services, whose
    // certificates are self-signed.
    bool accept_any_certificate = false;
    // A PEM file of trusted roots to use instead of the system's set (tests).
    std::string ca_bundle_path{};
    // A longer reply body fails the call.
    std::size_t max_body_bytes = std::size_t{16} * 1024 * 1024;
};

struct Response {
    std::uint16_t status = 0;
    std::string body{};
    std::vector<Header> headers{};  // of the final reply, in the order received
};

// A failure before a whole reply arrived: bad URL, name lookup, connection, TLS, time-out.
struct Error {
    std::string message;
    // The final reply's status when its headers had all arrived before the failure (a body that
    // broke off, ran out of time or was too long); 0 otherwise.
    std::uint16_t status = 0;
};

using Outcome = Result<Response, Error>;

// Reads a reply's header block one line at a time, as the wire gives it (line break included
// or not). A status line begins a reply, so the headers of an interim 1xx reply are dropped; the
// blank line ends the headers of a final one. Names and values are kept as sent, the value
// without the blanks around it; a line without a name is skipped.
class ReplyHeaderReader {
public:
    void read_line(std::string_view line);

    // The status of the reply begun last; 0 before any, or when its status line is malformed.
    std::uint16_t status() const { return status_; }
    // True once the blank line of a final (not 1xx) reply has been read.
    bool complete() const { return complete_; }
    const std::vector<Header>& headers() const { return headers_; }
    std::vector<Header> take_headers() { return std::move(headers_); }

private:
    std::uint16_t status_ = 0;
    bool complete_ = false;
    std::vector<Header> headers_;
};

// Runs the request to its end on the calling thread. Thread-safe: calls share nothing.
Outcome perform(const Request& request);

// "Authorization: Bearer <token>".
Header bearer(std::string_view token);
// "Authorization: Basic <base64 of user:password>".
Header basic(std::string_view user, std::string_view password);

}  // namespace plinthora::platform::http
