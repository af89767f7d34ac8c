/*
 * Runs a small identity server on its own thread and also plays the browser against it. Every
 * request reaches handle through a pre-routing hook under mutex_. The OpenID path may wait on
 * released_ while hanging. The authorization path records each visit and answers with a 302
 * redirect or a 400. browse fetches the page, reads the redirect the handler recorded, then calls
 * that callback address; http_get reuses the same browser client settings.
 */
#include "fakes/fake_twitch_auth.hpp"

#include <nlohmann/json.hpp>

namespace plinthora::fakes {
namespace {

// Every endpoint is built from the fake's own origin, so a client that follows the document stays
// on this server.
std::string openid_document(const std::string& origin) {
    return nlohmann::json{
        {"issuer", origin + "/oauth2"},
        {"authorization_endpoint", origin + "/oauth2/authorize"},
        {"token_endpoint", origin + "/oauth2/token"},
        {"userinfo_endpoint", origin + "/oauth2/userinfo"},
        {"jwks_uri", origin + "/oauth2/keys"},
        {"response_types_supported", {"code", "code id_token", "id_token", "token id_token"}},
        {"subject_types_supported", {"public"}},
        {"id_token_signing_alg_values_supported", {"RS256"}},
        {"scopes_supported", {"openid"}}}
        .dump();
}

// Splits "scheme://host:port/target" into its origin ("scheme://host:port") and target.
std::pair<std::string, std::string> split_url(std::string_view url) {
    const std::size_t scheme_end = url.find("://");
    const std::size_t path_start =
        url.find('/', scheme_end == std::string_view::npos ? 0 : scheme_end + 3);
    if (path_start == std::string_view::npos) return {std::string(url), "/"};
    return {std::string(url.substr(0, path_start)), std::string(url.substr(path_start))};
}

// A client as the system browser is for these tests: any certificate, the target sent as given,
// redirects not followed.
void configure_browser(httplib::Client& client) {
    // Turning off URL encoding sends an already percent-encoded query unchanged. Because redirects
    // are not followed, browse sees the 302 itself and can call the callback on its own.
    client.set_url_encode(false);
    client.enable_server_certificate_verification(false);
    client.set_follow_location(false);
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(10));
}

PlainReply get(const std::string& origin, const std::string& target) {
    httplib::Client client(origin);
    configure_browser(client);
    const httplib::Result result = client.Get(target);
    // A failed connection or a timeout gives status 0 and empty fields.
    if (!result) return {};
    return {result->status, result->body, result->get_header_value("Content-Type")};
}

}  // namespace

std::string AuthorizeVisit::value(const std::string& key) const {
    const auto found = params.find(key);
    return found == params.end() ? std::string() : found->second;
}

FakeTwitchAuth::FakeTwitchAuth(Transport transport, std::uint16_t port) : transport_(transport) {
    if (transport_ == Transport::Https) {
        server_ = make_tls_server();
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    // Returning Handled from the pre-routing hook sends every method and path to handle, so no
    // routes are registered.
    server_->set_pre_routing_handler(
        [this](const httplib::Request& request, httplib::Response& response) {
            handle(request, response);
            return httplib::Server::HandlerResponse::Handled;
        });
    server_thread_ = std::make_unique<ServerThread>(*server_, port);
}

FakeTwitchAuth::~FakeTwitchAuth() {
    {
        const std::lock_guard lock(mutex_);
        // closing_ is set under the lock before waiters are woken, so an OpenID request held by
        // set_openid_hang returns before the server thread is reset.
        closing_ = true;
    }
    released_.notify_all();
    server_thread_.reset();
}

std::string FakeTwitchAuth::origin() const {
    return std::string(transport_ == Transport::Https ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port());
}

void FakeTwitchAuth::set_openid_status(int status) {
    const std::lock_guard lock(mutex_);
    openid_status_ = status;
}

void FakeTwitchAuth::set_openid_hang(bool hang) {
    {
        const std::lock_guard lock(mutex_);
        openid_hang_ = hang;
    }
    released_.notify_all();
}

std::size_t FakeTwitchAuth::openid_requests() const {
    const std::lock_guard lock(mutex_);
    return openid_requests_;
}

void FakeTwitchAuth::set_code(std::string code) {
    const std::lock_guard lock(mutex_);
    code_ = std::move(code);
}

void FakeTwitchAuth::set_deny(bool deny) {
    const std::lock_guard lock(mutex_);
    deny_ = deny;
}

void FakeTwitchAuth::expect_client_id(std::string client_id) {
    const std::lock_guard lock(mutex_);
    client_id_ = std::move(client_id);
}

std::vector<AuthorizeVisit> FakeTwitchAuth::authorize_visits() const {
    const std::lock_guard lock(mutex_);
    return visits_;
}

void FakeTwitchAuth::handle(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    if (request.path == openid_path) {
        // Counted before waiting, so openid_requests includes requests that are still hanging.
        ++openid_requests_;
        released_.wait(lock, [this] { return !openid_hang_ || closing_; });
        if (closing_) return;
        response.status = openid_status_;
        // Only a 2xx status carries the document; any other status answers with an empty body.
        if (openid_status_ >= 200 && openid_status_ < 300) {
            response.set_content(openid_document(origin()), "application/json");
        }
        return;
    }
    if (request.path != authorize_page_path) {
        response.status = 404;
        return;
    }
    AuthorizeVisit visit;
    // The visit is recorded before validation, so rejected requests appear in authorize_visits
    // too.
    for (const auto& [key, value] : request.params) visit.params.emplace(key, value);
    visits_.push_back(visit);
    const std::string redirect = visit.value("redirect_uri");
    if (redirect.empty() || visit.value("response_type") != "code" ||
        (client_id_ && visit.value("client_id") != *client_id_)) {
        response.status = 400;
        response.set_content("invalid request", "text/plain");
        return;
    }
    // The state is re-encoded for the query; the granted scope is a fixed string that is already
    // encoded.
    const std::string state = httplib::detail::encode_query_param(visit.value("state"));
    std::string location = redirect + "?";
    if (deny_) {
        location +=
            "error=access_denied&error_description=The+user+denied+you+access&state=" + state;
    } else {
        location += "code=" + httplib::detail::encode_query_param(code_) +
                    "&scope=user%3Awrite%3Achat+user%3Abot&state=" + state;
    }
    response.status = 302;
    response.set_header("Location", location);
    // Stored on the same visit under the lock, which pairs each redirect with the query that
    // produced it.
    visits_.back().location = location;
}

BrowserVisit FakeTwitchAuth::browse(std::string_view url,
                                    std::optional<std::uint16_t> callback_port) {
    BrowserVisit visit;
    const auto [origin, target] = split_url(url);
    httplib::Client client(origin);
    configure_browser(client);
    const httplib::Result page = client.Get(target);
    if (!page) return visit;
    visit.page_status = page->status;
    // The client library decodes a Location header; take the one the page sent.
    {
        const std::lock_guard lock(mutex_);
        // A 400 answer leaves the last visit's location empty, so the walk stops with only
        // page_status set.
        if (!visits_.empty()) visit.location = visits_.back().location;
    }
    if (visit.location.empty()) return visit;
    auto [callback_origin, callback_target] = split_url(visit.location);
    if (callback_port) {
        const std::size_t colon = callback_origin.rfind(':');
        callback_origin = callback_origin.substr(0, colon) + ":" + std::to_string(*callback_port);
    }
    const PlainReply callback = get(callback_origin, callback_target);
    visit.callback_status = callback.status;
    visit.callback_body = callback.body;
    return visit;
}

PlainReply http_get(std::string_view host, std::uint16_t port, std::string_view target) {
    std::string origin = "http://";
    const bool ipv6 = host.find(':') != std::string_view::npos;
    if (ipv6) origin.push_back('[');
    origin.append(host);
    if (ipv6) origin.push_back(']');
    origin.push_back(':');
    origin.append(std::to_string(port));
    return get(origin, std::string(target));
}

}  // namespace plinthora::fakes
