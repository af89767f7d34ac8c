/*
 * Carries out each backend call as one coroutine over a freshly built request. The request is the
 * base URL from backend_base_url joined to a path, plus headers and a body set by the caller, and
 * reactive::http_send sends it once. Every reply passes through expect_success, which folds
 * transport failures and non-2xx statuses into one EbsError; read_record then parses a successful
 * body with a reader from records or page_records. The auth, pairing and void calls return
 * EbsResult so callers can inspect the error, while fetch_page collapses any failure and a missing
 * token into an empty optional.
 */
#include "ebs_client/ebs_client.hpp"

#include "platform/build_settings/build_settings.hpp"
#include "platform/env/env.hpp"
#include "reactive/http_send.hpp"

namespace plinthora::ebs_client {
namespace {

namespace http = platform::http;

// Also used for reply bodies that fail to parse, so a malformed 2xx body reaches callers looking
// like a transport failure.
EbsError network(std::string message) {
    return Network{std::move(message)};
}

http::Header json_content() {
    return {"Content-Type", "application/json"};
}

// Inclusive 2xx range: 200 and 299 pass, 199 and 300 do not.
bool is_success(std::uint16_t status) {
    return status >= 200 && status <= 299;
}

// The shared steps of every call: base URL + path, a fresh client, one attempt.
reactive::Task<EbsResult<http::Response>> call(http::Method method, std::string path,
                                               std::vector<http::Header> headers,
                                               std::string body) {
    auto client = backend_client();
    if (!client) co_return platform::fail(std::move(client.error()));
    // The base is joined to the path as it stands, so every path passed here starts with a slash.
    http::Request request = client->request(method, backend_base_url() + path);
    request.headers = std::move(headers);
    request.body = std::move(body);
    // One send only: expect_success chooses between the reply and an EbsError, and nothing here
    // retries.
    co_return expect_success(co_await reactive::http_send(std::move(request)));
}

template <class R, class Reader>
EbsResult<R> read_record(const http::Response& reply, Reader reader) {
    auto record = reader(reply.body);
    // The reader's message is kept but filed as Network, so callers cannot tell an unreadable body
    // from a failed connection.
    if (!record) return platform::fail(network(record.error().message));
    return std::move(record).value();
}

// E.g. filter 2 gives "voided"; 0 and every value above 3 fall to "all".
std::string_view history_filter_word(std::uint64_t filter) {
    switch (filter) {
        case 1:
            return "resolved";
        case 2:
            return "voided";
        case 3:
            return "empty";
        default:
            return "all";
    }
}

template <class R, class Reader>
reactive::Task<std::optional<R>> fetch_page(std::optional<std::string> session_token,
                                            std::string path, Reader reader) {
    if (!session_token) co_return std::nullopt;
    // Only the bearer header is sent: the GET has an empty body and no Content-Type.
    std::vector<http::Header> headers{http::bearer(*session_token)};
    auto reply =
        co_await call(http::Method::Get, std::move(path), std::move(headers), std::string());
    if (!reply) co_return std::nullopt;
    auto record = read_record<R>(*reply, reader);
    if (!record) co_return std::nullopt;
    co_return std::move(record).value();
}

}  // namespace

// Network, Http, and Api with any other code all give false; the code comparison is exact, case
// included.
bool needs_full_sign_in(const EbsError& error) {
    const auto* api = std::get_if<Api>(&error);
    return api != nullptr && (api->code == twitch_refresh_invalid || api->code == no_refresh_token);
}

std::int64_t now_ms() {
    const auto since_epoch = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return since_epoch.count() < 0 ? 0 : static_cast<std::int64_t>(since_epoch.count());
}

std::string backend_base_url() {
    // Read afresh on each call, not cached here.
    if (auto value = platform::env::utf8_variable("PL_WORKER_URL")) return std::move(*value);
    return platform::build_settings().backend_url;
}

// Only method, URL and timeout are set; headers and body start empty for the caller to fill.
http::Request BackendClient::request(http::Method method, std::string url) const {
    http::Request request;
    request.method = method;
    request.url = std::move(url);
    request.timeout = timeout;
    return request;
}

EbsResult<BackendClient> backend_client() {
    return BackendClient{};
}

// E.g. a 401 whose body is {"error":"NO_REFRESH_TOKEN"} becomes Api "NO_REFRESH_TOKEN", while a
// 502 carrying an HTML page becomes Http 502.
EbsError read_error_response(const http::Response& reply) {
    auto body = read_error_body(reply.body);
    if (body) return Api{std::move(body).value().error};
    return Http{reply.status};
}

EbsResult<http::Response> expect_success(http::Outcome outcome) {
    if (!outcome) {
        // A refusal whose body broke off is still a refusal: its status was read.
        const std::uint16_t status = outcome.error().status;
        // Status 0 means no headers arrived, as with a refused connection; a 2xx whose body broke
        // off also falls through to Network with the transport message.
        if (status != 0 && !is_success(status)) return platform::fail(EbsError(Http{status}));
        return platform::fail(network(std::move(outcome.error().message)));
    }
    // A complete non-2xx reply has its body inspected, so backend error codes reach callers as
    // Api.
    if (!is_success(outcome->status)) return platform::fail(read_error_response(*outcome));
    return std::move(outcome).value();
}

reactive::Task<EbsResult<AuthResponse>> post_auth_request(std::string path, std::string body) {
    // JSON Content-Type and no bearer token: these calls are the ones that obtain a session.
    std::vector<http::Header> headers{json_content()};
    auto reply =
        co_await call(http::Method::Post, std::move(path), std::move(headers), std::move(body));
    if (!reply) co_return platform::fail(std::move(reply.error()));
    // A 2xx reply missing session, twitch or user fails read_auth_response and so returns a
    // Network error.
    co_return read_record<AuthResponse>(*reply, read_auth_response);
}

reactive::Task<EbsResult<AuthResponse>> exchange_code(std::string code, std::string redirect_uri) {
    ExchangeCodeBody body;
    body.code = std::move(code);
    body.redirect_uri = std::move(redirect_uri);
    co_return co_await post_auth_request(std::string("/v1/auth/exchange-code"),
                                         write_exchange_code_body(body));
}

reactive::Task<EbsResult<AuthResponse>> refresh_session(std::string refresh_token) {
    RefreshBody body;
    body.refresh_token = std::move(refresh_token);
    co_return co_await post_auth_request(std::string("/v1/auth/refresh"), write_refresh_body(body));
}

reactive::Task<EbsResult<void>> post_authorized(std::string path, std::string session_token) {
    std::vector<http::Header> headers{http::bearer(session_token)};
    auto reply =
        co_await call(http::Method::Post, std::move(path), std::move(headers), std::string());
    if (!reply) co_return platform::fail(std::move(reply.error()));
    co_return EbsResult<void>{};
}

reactive::Task<EbsResult<void>> revoke_session(std::string session_token) {
    co_return co_await post_authorized(std::string("/v1/session/revoke"), std::move(session_token));
}

reactive::Task<EbsResult<void>> delete_account(std::string session_token) {
    co_return co_await post_authorized(std::string("/v1/account/delete"), std::move(session_token));
}

reactive::Task<EbsResult<void>> submit_feedback(std::string session_token, BugReport report) {
    // Feedback and support send the bearer token with a compact JSON body and, like
    // post_authorized, return nothing on a 2xx.
    std::vector<http::Header> headers{http::bearer(session_token), json_content()};
    auto reply = co_await call(http::Method::Post, std::string("/v1/feedback"), std::move(headers),
                               write_bug_report(report));
    if (!reply) co_return platform::fail(std::move(reply.error()));
    co_return EbsResult<void>{};
}

reactive::Task<EbsResult<void>> submit_support(std::string session_token, SupportRequest request) {
    std::vector<http::Header> headers{http::bearer(session_token), json_content()};
    auto reply = co_await call(http::Method::Post, std::string("/v1/support"), std::move(headers),
                               write_support_request(request));
    if (!reply) co_return platform::fail(std::move(reply.error()));
    co_return EbsResult<void>{};
}

reactive::Task<std::optional<LeaderboardResponse>> fetch_leaderboard(
    std::optional<std::string> session_token) {
    co_return co_await fetch_page<LeaderboardResponse>(
        std::move(session_token), std::string("/v1/leaderboard"), read_leaderboard_response);
}

reactive::Task<std::optional<HistoryResponse>> fetch_history(
    std::optional<std::string> session_token, std::uint64_t filter, std::uint64_t page) {
    // E.g. filter 2 and page 3 build "/v1/history?filter=voided&page=3"; the page number is sent
    // as given, 0 included.
    std::string path = "/v1/history?filter=";
    path += history_filter_word(filter);
    path += "&page=";
    path += std::to_string(page);
    co_return co_await fetch_page<HistoryResponse>(std::move(session_token), std::move(path),
                                                   read_history_response);
}

// E.g. range 5 falls to "all", so fetch_stats asks for "/v1/stats?range=all".
std::string_view stats_range_key(std::uint64_t range) {
    switch (range) {
        case 0:
            return "7d";
        case 1:
            return "30d";
        case 2:
            return "90d";
        default:
            return "all";
    }
}

reactive::Task<std::optional<StatsResponse>> fetch_stats(std::optional<std::string> session_token,
                                                         std::uint64_t range) {
    std::string path = "/v1/stats?range=";
    path += stats_range_key(range);
    co_return co_await fetch_page<StatsResponse>(std::move(session_token), std::move(path),
                                                 read_stats_response);
}

reactive::Task<EbsResult<PairResponse>> pair_channel(std::string session_token) {
    std::vector<http::Header> headers{http::bearer(session_token)};
    auto reply = co_await call(http::Method::Post, std::string("/v1/pair"), std::move(headers),
                               std::string());
    if (!reply) co_return platform::fail(std::move(reply.error()));
    // Both channel and secret must be present in a 2xx reply, or pairing fails as a Network error.
    co_return read_record<PairResponse>(*reply, read_pair_response);
}

reactive::Task<EbsResult<http::Response>> post_ingest(std::string channel, std::string timestamp,
                                                      std::string signature, std::string body) {
    // Builds its own request instead of going through call, so the three signature headers are the
    // only headers sent.
    auto client = backend_client();
    if (!client) co_return platform::fail(std::move(client.error()));
    http::Request request = client->request(http::Method::Post, backend_base_url() + "/ingest");
    request.headers = {{"X-PL-Channel", std::move(channel)},
                       {"X-PL-Timestamp", std::move(timestamp)},
                       {"X-PL-Signature", std::move(signature)}};
    request.body = std::move(body);
    // The body, which the records header names as a ResolveSummary, is left for the caller to
    // read.
    co_return expect_success(co_await reactive::http_send(std::move(request)));
}

}  // namespace plinthora::ebs_client
