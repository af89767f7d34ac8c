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
};

using Outcome = Result<Response, Error>;

// Runs the request to its end on the calling thread. Thread-safe: calls share nothing.
Outcome perform(const Request& request);

// "Authorization: Bearer <token>".
Header bearer(std::string_view token);
// "Authorization: Basic <base64 of user:password>".
Header basic(std::string_view user, std::string_view password);

}  // namespace plinthora::platform::http
