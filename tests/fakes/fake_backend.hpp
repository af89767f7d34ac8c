// A stand-in for the Plinthora backend on a free loopback port (plain http): sign-in exchange and
// refresh, pairing that issues a signing secret, /ingest that checks every header and signature,
// the account and page calls. It records every request and answers from a script when told.
#pragma once

#include "fakes/sample_channel.hpp"
#include "fakes/wire_server.hpp"

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::fakes {

// The verdict on one /ingest request.
struct IngestCheck {
    bool valid = false;     // headers exact, channel paired, signature matches the bytes
    std::string problem;    // why not, when not valid
    std::string channel;    // X-PL-Channel as sent
    std::string timestamp;  // X-PL-Timestamp as sent
    std::string body;       // the bytes that arrived
};

// The built-in page replies: small, well-formed records.
std::string leaderboard_body();
std::string history_body();
std::string stats_body();

class FakeBackend {
public:
    // A free port unless one is given (the sandbox program).
    explicit FakeBackend(std::uint16_t port = 0);

    // "http://127.0.0.1:<port>": the value for PL_WORKER_URL.
    std::string base_url() const { return server_.origin(); }
    std::uint16_t port() const { return server_.port(); }

    // What /v1/pair hands out next (default: channel "424242" and a fresh 64-digit secret).
    // Earlier pairings stay valid for /ingest.
    void set_pairing(std::string channel, std::string secret);
    std::string pairing_channel() const;
    // Accepts /ingest for the channel under the secret, as if it had been paired before.
    void add_paired_channel(std::string channel, std::string secret);
    std::string pairing_secret() const;

    // From now on the page calls answer from the sandbox's sample channel (dated back from now),
    // with the chosen history filter and page and stats period, and every round event that
    // passes the check is added to it. Without it they give the small built-in records.
    void use_sample_channel();

    // A reply to every later request of the path (the target before "?"), in place of the
    // built-in one. /ingest requests are still checked.
    void script(std::string path, Reply reply);
    // A reply to the next request of the path only; queued ones come before script().
    void script_once(std::string path, Reply reply);

    std::vector<RecordedRequest> requests() const { return server_.requests(); }
    std::vector<RecordedRequest> requests_to(std::string_view path) const;
    std::vector<IngestCheck> ingest_checks() const;
    bool wait_for_requests(std::size_t count, std::chrono::milliseconds timeout) const {
        return server_.wait_for_requests(count, timeout);
    }

    // The built-in sign-in reply; its user id is the pairing channel.
    std::string auth_reply_body() const;

private:
    Reply handle(const RecordedRequest& request);
    Reply built_in(const RecordedRequest& request);
    IngestCheck check_ingest(const RecordedRequest& request) const;

    mutable std::mutex mutex_;
    std::string channel_;
    std::string secret_;
    std::map<std::string, std::string> paired_;  // channel -> secret
    std::map<std::string, std::deque<Reply>> once_;
    std::map<std::string, Reply> scripted_;
    std::vector<IngestCheck> checks_;
    std::optional<SampleChannel> sample_;
    WireServer server_;  // last: stops before the state above goes
};

}  // namespace plinthora::fakes
