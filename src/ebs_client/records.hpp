// The backend's replies and the bodies the program sends it (apart from page data and round
// events). Replies are read by the common JSON rules with their required keys; bodies are
// compact JSON.
#pragma once

#include "platform/json/result.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plinthora::ebs_client {

// Fixed values the program sends.
inline constexpr std::string_view client_os = "windows";
inline constexpr std::string_view client_version = "0.1.0";
inline constexpr std::string_view app_version = "0.1.0-alpha";

// ---- replies ----

struct SessionInfo {
    std::string token;            // required: the backend bearer token
    std::int64_t expires_at = 0;  // required: as the backend states it

    bool operator==(const SessionInfo&) const = default;
};

struct TwitchTokens {
    std::string access_token;        // required
    std::string refresh_token;       // required; belongs in the credential store only
    std::int64_t expires_in = 0;     // required: seconds
    std::vector<std::string> scope;  // default empty

    bool operator==(const TwitchTokens&) const = default;
};

struct UserProfile {
    std::string id;                 // required: the Twitch user id
    std::string login;              // required
    std::string display_name;       // required
    std::string profile_image_url;  // default empty
    std::string broadcaster_type;   // default empty

    bool operator==(const UserProfile&) const = default;
};

// The reply of the code exchange and of the session refresh.
struct AuthResponse {
    SessionInfo session;  // required
    TwitchTokens twitch;  // required
    UserProfile user;     // required

    bool operator==(const AuthResponse&) const = default;
};

// The reply of pairing.
struct PairResponse {
    std::string channel;  // required
    std::string secret;   // required: the round-event signing secret, hexadecimal

    bool operator==(const PairResponse&) const = default;
};

// The reply to a posted round event.
struct ResolveSummary {
    std::uint32_t predictors = 0;  // required
    std::uint32_t winners = 0;     // required

    bool operator==(const ResolveSummary&) const = default;
};

// The body of a refused call.
struct ErrorBody {
    std::string error;  // required: the error code

    bool operator==(const ErrorBody&) const = default;
};

platform::json::ReadResult<AuthResponse> read_auth_response(std::string_view body);
platform::json::ReadResult<PairResponse> read_pair_response(std::string_view body);
platform::json::ReadResult<ResolveSummary> read_resolve_summary(std::string_view body);
platform::json::ReadResult<ErrorBody> read_error_body(std::string_view body);

// ---- bodies ----

// The code-exchange body; written with its keys in byte order.
struct ExchangeCodeBody {
    std::string client_os{ebs_client::client_os};
    std::string client_version{ebs_client::client_version};
    std::string code;
    std::string redirect_uri;
};

// The refresh body; written with its keys in byte order.
struct RefreshBody {
    std::string client_os{ebs_client::client_os};
    std::string client_version{ebs_client::client_version};
    std::string refresh_token;
};

// The body of a bug report; written in this field order.
struct BugReport {
    std::string kind;
    std::string what;
    std::string doing;
    std::vector<std::pair<std::string, std::string>> diagnostics;  // key, value
    std::string email;
    std::string app_version{ebs_client::app_version};
    std::string client_os{ebs_client::client_os};
    std::string reporter_login;
    std::string reporter_display;

    bool operator==(const BugReport&) const = default;
};

// The body of a support request; written in this field order.
struct SupportRequest {
    std::string subject;
    std::string message;
    std::string email;
    std::string app_version{ebs_client::app_version};
    std::string client_os{ebs_client::client_os};
    std::string reporter_login;
    std::string reporter_display;

    bool operator==(const SupportRequest&) const = default;
};

std::string write_exchange_code_body(const ExchangeCodeBody& body);
std::string write_refresh_body(const RefreshBody& body);
std::string write_bug_report(const BugReport& report);
std::string write_support_request(const SupportRequest& request);

}  // namespace plinthora::ebs_client
