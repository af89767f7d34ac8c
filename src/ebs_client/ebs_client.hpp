// The one road to the Plinthora backend: base URL, one fresh client per call, the requests, and
// every failure folded into one EbsError. Keeps no state between calls.
#pragma once

#include "ebs_client/page_records.hpp"
#include "ebs_client/records.hpp"
#include "platform/http/http.hpp"
#include "platform/result/result.hpp"
#include "reactive/task.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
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

// A transport failure is Network, unless the headers of a non-2xx reply had arrived (its body
// broke off): that is Http with its status. A non-2xx reply is read by read_error_response;
// otherwise the reply.
EbsResult<platform::http::Response> expect_success(platform::http::Outcome outcome);

// ---- the calls: one attempt each, awaited by tasks of the main thread ----

// POST base + path with a JSON body; the reply read as AuthResponse.
reactive::Task<EbsResult<AuthResponse>> post_auth_request(std::string path, std::string body);
reactive::Task<EbsResult<AuthResponse>> exchange_code(std::string code, std::string redirect_uri);
reactive::Task<EbsResult<AuthResponse>> refresh_session(std::string refresh_token);

// Bodiless POST base + path with the bearer token; the reply body is not read.
reactive::Task<EbsResult<void>> post_authorized(std::string path, std::string session_token);
reactive::Task<EbsResult<void>> revoke_session(std::string session_token);
reactive::Task<EbsResult<void>> delete_account(std::string session_token);
reactive::Task<EbsResult<void>> submit_feedback(std::string session_token, BugReport report);
reactive::Task<EbsResult<void>> submit_support(std::string session_token, SupportRequest request);

// GET the page data with the bearer token. Without a token: none at once, no request. Any failure
// is none as well; the caller cannot and need not tell them apart.
reactive::Task<std::optional<LeaderboardResponse>> fetch_leaderboard(
    std::optional<std::string> session_token);
// filter: 1 "resolved", 2 "voided", 3 "empty", anything else "all".
reactive::Task<std::optional<HistoryResponse>> fetch_history(
    std::optional<std::string> session_token, std::uint64_t filter, std::uint64_t page);
// The range word of a stats period index for the stats request: 0 "7d", 1 "30d", 2 "90d",
// anything else "all".
std::string_view stats_range_key(std::uint64_t range);
// range: the stats period index (0 "7d", 1 "30d", 2 "90d", anything else "all").
reactive::Task<std::optional<StatsResponse>> fetch_stats(std::optional<std::string> session_token,
                                                         std::uint64_t range);

// POST base + "/v1/pair" with the bearer token and no body; the reply read as PairResponse.
reactive::Task<EbsResult<PairResponse>> pair_channel(std::string session_token);

// The signed round-event request: the three headers in this order, the body bytes as given, no
// Authorization and no Content-Type. A 2xx reply is handed back unread.
reactive::Task<EbsResult<platform::http::Response>> post_ingest(std::string channel,
                                                                std::string timestamp,
                                                                std::string signature,
                                                                std::string body);

}  // namespace plinthora::ebs_client
