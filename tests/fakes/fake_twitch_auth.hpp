// A stand-in for Twitch's identity service: the OpenID configuration document (for the start-up
// check) and the authorization page, which sends the browser back to the redirect address with
// a code and the state, or with an error when the streamer denies. Also a stand-in for the
// system browser that walks through the page to the loopback callback.
#pragma once

#include "fakes/tls.hpp"

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::fakes {

inline constexpr std::string_view openid_path = "/oauth2/.well-known/openid-configuration";
inline constexpr std::string_view authorize_page_path = "/oauth2/authorize";

// One visit of the authorization page: its query, decoded.
struct AuthorizeVisit {
    std::multimap<std::string, std::string> params;
    std::string location;  // where the page sent the browser, exactly as sent (empty: nowhere)
    std::string value(const std::string& key) const;  // the first value, or ""
};

// What the browser stand-in saw.
struct BrowserVisit {
    int page_status = 0;      // the authorization page's status (0: unreachable)
    std::string location;     // where it redirected to
    int callback_status = 0;  // the callback's status (0: not reached)
    std::string callback_body;
};

class FakeTwitchAuth {
public:
    enum class Transport { Https, Http };
    // Serves on a loopback port (0: a free one); HTTPS with the test certificate unless told
    // otherwise.
    explicit FakeTwitchAuth(Transport transport = Transport::Https, std::uint16_t port = 0);
    ~FakeTwitchAuth();
    FakeTwitchAuth(const FakeTwitchAuth&) = delete;
    FakeTwitchAuth& operator=(const FakeTwitchAuth&) = delete;

    std::uint16_t port() const { return server_thread_->port(); }
    // "https://127.0.0.1:<port>" (or http), the identity origin to configure.
    std::string origin() const;

    // The OpenID document: status (200 by default, with a document) and hanging.
    void set_openid_status(int status);
    void set_openid_hang(bool hang);
    std::size_t openid_requests() const;

    // The authorization page redirects with this code (default "fake-auth-code").
    void set_code(std::string code);
    // When denying, the page redirects with error=access_denied and the state, but no code.
    void set_deny(bool deny);
    // The page answers 400 without a redirect unless client_id is this (when set),
    // response_type is "code" and redirect_uri is present.
    void expect_client_id(std::string client_id);
    std::vector<AuthorizeVisit> authorize_visits() const;

    // Opens the URL as the system browser would: GET of the authorization page (any
    // certificate accepted), then GET of the address it redirected to. `callback_port` replaces
    // the redirect's port (for listeners on a free port). Blocking; the listeners answer on
    // threads of their own.
    BrowserVisit browse(std::string_view url, std::optional<std::uint16_t> callback_port = {});

private:
    void handle(const httplib::Request& request, httplib::Response& response);

    const Transport transport_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool closing_ = false;
    bool openid_hang_ = false;
    int openid_status_ = 200;
    std::size_t openid_requests_ = 0;
    std::string code_ = "fake-auth-code";
    bool deny_ = false;
    std::optional<std::string> client_id_;
    std::vector<AuthorizeVisit> visits_;
    std::unique_ptr<httplib::Server> server_;
    std::unique_ptr<ServerThread> server_thread_;
};

// GET of one loopback address and target (for hostile callbacks); status 0 when unreachable.
struct PlainReply {
    int status = 0;
    std::string body;
    std::string content_type;
};
PlainReply http_get(std::string_view host, std::uint16_t port, std::string_view target);

}  // namespace plinthora::fakes
