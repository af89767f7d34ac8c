/*
 * Gives each backend reply and outgoing body its JSON key map, and wraps json::read and the two
 * writers around them. Replies keep their required keys strict, so a reply missing one fails to
 * read; the outgoing bodies list every key as optional. The exchange and refresh bodies go through
 * write_sorted, while the bug report and support request go through write_compact. ebs_client
 * calls these readers and writers around its requests.
 */
#include "ebs_client/records.hpp"

#include "platform/json/record.hpp"

namespace plinthora::ebs_client {

namespace json = platform::json;
using json::optional;
using json::required;

// Both session keys are required; a missing one fails the enclosing AuthResponse read.
constexpr auto json_fields(json::Type<SessionInfo>) {
    return json::fields(required("token", &SessionInfo::token),
                        required("expires_at", &SessionInfo::expires_at));
}

// Only scope may be absent, which leaves an empty list.
constexpr auto json_fields(json::Type<TwitchTokens>) {
    return json::fields(required("access_token", &TwitchTokens::access_token),
                        required("refresh_token", &TwitchTokens::refresh_token),
                        required("expires_in", &TwitchTokens::expires_in),
                        optional("scope", &TwitchTokens::scope));
}

// profile_image_url and broadcaster_type may be absent and then stay empty strings.
constexpr auto json_fields(json::Type<UserProfile>) {
    return json::fields(required("id", &UserProfile::id), required("login", &UserProfile::login),
                        required("display_name", &UserProfile::display_name),
                        optional("profile_image_url", &UserProfile::profile_image_url),
                        optional("broadcaster_type", &UserProfile::broadcaster_type));
}

// Nesting is all or nothing: a fault in session, twitch or user fails the whole AuthResponse,
// which ebs_client reports as a Network error.
constexpr auto json_fields(json::Type<AuthResponse>) {
    return json::fields(required("session", &AuthResponse::session),
                        required("twitch", &AuthResponse::twitch),
                        required("user", &AuthResponse::user));
}

constexpr auto json_fields(json::Type<PairResponse>) {
    return json::fields(required("channel", &PairResponse::channel),
                        required("secret", &PairResponse::secret));
}

constexpr auto json_fields(json::Type<ResolveSummary>) {
    return json::fields(required("predictors", &ResolveSummary::predictors),
                        required("winners", &ResolveSummary::winners));
}

// Only the error key is checked; a refusal body without it makes read_error_response fall back to
// the HTTP status.
constexpr auto json_fields(json::Type<ErrorBody>) {
    return json::fields(required("error", &ErrorBody::error));
}

// The keys are already listed in byte order, though write_sorted orders them itself when writing.
constexpr auto json_fields(json::Type<ExchangeCodeBody>) {
    return json::fields(optional("client_os", &ExchangeCodeBody::client_os),
                        optional("client_version", &ExchangeCodeBody::client_version),
                        optional("code", &ExchangeCodeBody::code),
                        optional("redirect_uri", &ExchangeCodeBody::redirect_uri));
}

constexpr auto json_fields(json::Type<RefreshBody>) {
    return json::fields(optional("client_os", &RefreshBody::client_os),
                        optional("client_version", &RefreshBody::client_version),
                        optional("refresh_token", &RefreshBody::refresh_token));
}

// Listed in the struct's member order, the order the header gives for the written report;
// diagnostics is a list of key and value pairs.
constexpr auto json_fields(json::Type<BugReport>) {
    return json::fields(
        optional("kind", &BugReport::kind), optional("what", &BugReport::what),
        optional("doing", &BugReport::doing), optional("diagnostics", &BugReport::diagnostics),
        optional("email", &BugReport::email), optional("app_version", &BugReport::app_version),
        optional("client_os", &BugReport::client_os),
        optional("reporter_login", &BugReport::reporter_login),
        optional("reporter_display", &BugReport::reporter_display));
}

constexpr auto json_fields(json::Type<SupportRequest>) {
    return json::fields(optional("subject", &SupportRequest::subject),
                        optional("message", &SupportRequest::message),
                        optional("email", &SupportRequest::email),
                        optional("app_version", &SupportRequest::app_version),
                        optional("client_os", &SupportRequest::client_os),
                        optional("reporter_login", &SupportRequest::reporter_login),
                        optional("reporter_display", &SupportRequest::reporter_display));
}

json::ReadResult<AuthResponse> read_auth_response(std::string_view body) {
    return json::read<AuthResponse>(body);
}

json::ReadResult<PairResponse> read_pair_response(std::string_view body) {
    return json::read<PairResponse>(body);
}

// Parses the round-event reply that post_ingest hands back unread; both counts are required.
json::ReadResult<ResolveSummary> read_resolve_summary(std::string_view body) {
    return json::read<ResolveSummary>(body);
}

json::ReadResult<ErrorBody> read_error_body(std::string_view body) {
    return json::read<ErrorBody>(body);
}

// Sorted output gives the auth bodies a fixed key order, whatever order the field list uses.
std::string write_exchange_code_body(const ExchangeCodeBody& body) {
    return json::write_sorted(body);
}

std::string write_refresh_body(const RefreshBody& body) {
    return json::write_sorted(body);
}

std::string write_bug_report(const BugReport& report) {
    return json::write_compact(report);
}

std::string write_support_request(const SupportRequest& request) {
    return json::write_compact(request);
}

}  // namespace plinthora::ebs_client
