// The one road to the Plinthora backend: base URL, one fresh client per call, the requests, and
// every failure folded into one EbsError. Keeps no state between calls.
#pragma once

#include "platform/http/http.hpp"
#include "platform/result/result.hpp"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace plinthora::ebs_client {

// The request could not be made or its reply not read: the underlying message.
struct Network {
    std::string message;
    bool operator==(const Network&) const = default;
};
// A refusal whose body is no error body: the HTTP status.
struct Http {
    std::uint16_t status = 0;
    bool operator==(const Http&) const = default;
};
// A refusal with an error body, or a code the program made: the code.
struct Api {
    std::string code;
    bool operator==(const Api&) const = default;
};
using EbsError = std::variant<Network, Http, Api>;

template <class T>
using EbsResult = platform::Result<T, EbsError>;

inline constexpr std::string_view no_refresh_token = "NO_REFRESH_TOKEN";
inline constexpr std::string_view twitch_refresh_invalid = "TWITCH_REFRESH_INVALID";

inline constexpr std::string_view client_version = "0.1.0";
inline constexpr std::string_view client_os = "windows";
inline constexpr std::chrono::milliseconds backend_timeout{15000};

// True exactly for Api "TWITCH_REFRESH_INVALID" or "NO_REFRESH_TOKEN".
bool needs_full_sign_in(const EbsError& error);

// Wall-clock Unix milliseconds, fractions dropped; 0 for a clock set before 1970.
std::int64_t now_ms();

// PL_WORKER_URL verbatim when it is set and valid UTF-8 (empty too), else the built-in default.
std::string backend_base_url();

// The settings of one backend call: 15 s for the whole request, the system's root
// certificates. Nothing is shared with any other call.
struct BackendClient {
    std::chrono::milliseconds timeout = backend_timeout;

    platform::http::Request request(platform::http::Method method, std::string url) const;
};
EbsResult<BackendClient> backend_client();

// A non-2xx reply: Api with the body's `error` text when the body reads as an error body,
// else Http with the status.
EbsError read_error_response(const platform::http::Response& reply);

// Success when the reply is 2xx (its body unread); otherwise the error the reply means.
EbsResult<void> read_plain_reply(const platform::http::Outcome& outcome);

}  // namespace plinthora::ebs_client
