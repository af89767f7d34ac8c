/*
 * Serves a fake backend through a WireServer whose request callback is handle(), which runs under
 * one mutex. Each /ingest request is first judged by check_ingest() and the verdict is stored. The
 * answer then comes from the first that applies: a queued one-shot reply, a standing scripted
 * reply, a 401 for a failed ingest check, or the built-in answer. Pairing copies the current
 * channel and secret into the paired map that ingest checks read. After use_sample_channel(),
 * ingest and page calls answer from the SampleChannel instead of the fixed bodies below.
 */
#include "fakes/fake_backend.hpp"

#include <nlohmann/json.hpp>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <chrono>
#include <cstdlib>
#include <optional>

namespace plinthora::fakes {
namespace {

// Writes two lowercase digits per byte, high nibble first, so the byte 0xab becomes "ab".
std::string to_hex(const unsigned char* bytes, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Takes 32 random bytes, so the default pairing secret is 64 hex digits, fresh for each
// FakeBackend.
std::string fresh_secret() {
    unsigned char bytes[32];
    RAND_bytes(bytes, sizeof bytes);
    return to_hex(bytes, sizeof bytes);
}

// Its own decoder and HMAC, so the check does not lean on the code under test.
bool decode_hex(std::string_view text, std::string& out) {
    // Maps one hex digit of either case to 0..15 and anything else to -1.
    auto value = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // An odd length can't make whole bytes, so the function returns false and leaves out as it
    // was. A bad digit found later also returns false, with out holding only the bytes before it.
    // For example, "0aFF" gives the two bytes 0x0a and 0xff.
    if (text.size() % 2 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = value(text[i]);
        const int low = value(text[i + 1]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>((high << 4) | low);
    }
    return true;
}

// Computes HMAC-SHA256 of message under key as lowercase hex, the form that check_ingest()
// compares with the signature header byte for byte.
std::string hmac_hex(const std::string& key, const std::string& message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // An empty key is passed as a pointer to this byte, with length 0.
    static const unsigned char empty = 0;
    HMAC(EVP_sha256(), key.empty() ? &empty : reinterpret_cast<const unsigned char*>(key.data()),
         static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
         message.size(), digest, &length);
    return to_hex(digest, length);
}

std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The value of `key` in the target's query ("" when absent); the program sends plain words.
std::string query_value(std::string_view target, std::string_view key) {
    // With no "?" in the target, every key counts as absent.
    const std::size_t question = target.find('?');
    if (question == std::string_view::npos) return {};
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        const std::size_t equals = pair.find('=');
        // Names are compared whole, and only pairs that contain "=" count. For
        // "/v1/history?filter=won&page=2", the key "page" yields "2"; a bare "page" yields
        // nothing. Values are not percent-decoded.
        if (pair.substr(0, equals) == key && equals != std::string_view::npos) {
            return std::string(pair.substr(equals + 1));
        }
        if (amp == std::string_view::npos) break;
        query.remove_prefix(amp + 1);
    }
    return {};
}

// Every reply built here carries only the Content-Type header.
Reply json_reply(int status, std::string body) {
    return Reply{.status = status,
                 .headers = {{"Content-Type", "application/json"}},
                 .body = std::move(body)};
}

}  // namespace

// These fixed page bodies are used while no sample channel is set. The second streamer has no
// avatar or winners field.
std::string leaderboard_body() {
    return R"({"streamers":[)"
           R"({"rank":1,"name":"FakeStreamer","login":"fakestreamer","avatar":null,)"
           R"("predictions":1520,"winners":610,"games":48,"is_you":true},)"
           R"({"rank":2,"name":"Another","login":"another","predictions":980,"games":31,)"
           R"("is_you":false}],)"
           R"("viewers":[{"uid":"viewer-1","correct":41,"wrong":12},)"
           R"({"uid":"viewer-2","correct":30,"wrong":20}],)"
           R"("channels":2,"channel_predictions":2500})";
}

// Holds one completed row and one canceled row; the canceled row carries only status, predictors
// and created_at.
std::string history_body() {
    return R"({"rows":[)"
           R"({"status":"completed","outcome":"KILL","champion":"Ahri","riot_id":"Fake#EUW",)"
           R"("lane":"MID","team":"BLUE","predictors":42,"winners":17,"created_at":1765800000000},)"
           R"({"status":"canceled","predictors":0,"created_at":1765700000000}],)"
           R"("games":2,"resolved":1,"voided":1,"total":2,"per_page":10})";
}

std::string stats_body() {
    return R"({"predictions":1520,"predictions_prev":1200,"games":48,"games_prev":40,)"
           R"("avg_predictors":31,"avg_predictors_prev":30,"completed":44,"canceled":3,"empty":1,)"
           R"("pattern_kill":520,"pattern_assist":410,"pattern_victim":380,"pattern_mia":210,)"
           R"("top":[{"champion":"Ahri","outcome":"KILL","riot_id":"Fake#EUW","lane":"MID",)"
           R"("team":"BLUE","predictors":88,"winners":40,"created_at":1765800000000}],)"
           R"("daily":[10,0,25,31,12,40,22],"is_all":false})";
}

// The server is built last, after the pairing defaults it answers with, and its callback sends
// every request through handle().
FakeBackend::FakeBackend(std::uint16_t port)
    : channel_("424242"),
      secret_(fresh_secret()),
      server_([this](const RecordedRequest& request) { return handle(request); }, port) {}

// Changes only what the next /v1/pair returns; entries already in paired_ stay valid.
void FakeBackend::set_pairing(std::string channel, std::string secret) {
    std::lock_guard lock(mutex_);
    channel_ = std::move(channel);
    secret_ = std::move(secret);
}

// Overwrites any secret already stored for that channel.
void FakeBackend::add_paired_channel(std::string channel, std::string secret) {
    std::lock_guard lock(mutex_);
    paired_[std::move(channel)] = std::move(secret);
}

std::string FakeBackend::pairing_channel() const {
    std::lock_guard lock(mutex_);
    return channel_;
}

std::string FakeBackend::pairing_secret() const {
    std::lock_guard lock(mutex_);
    return secret_;
}

// Replaces any earlier sample channel with a new one anchored at the current wall-clock time.
void FakeBackend::use_sample_channel() {
    std::lock_guard lock(mutex_);
    sample_.emplace(now_ms());
}

// Replaces an earlier script for the same path; queued one-shot replies are still used first.
void FakeBackend::script(std::string path, Reply reply) {
    std::lock_guard lock(mutex_);
    scripted_[std::move(path)] = std::move(reply);
}

// Replies are queued in order, so two calls for one path answer that path's next two requests in
// the same order.
void FakeBackend::script_once(std::string path, Reply reply) {
    std::lock_guard lock(mutex_);
    once_[std::move(path)].push_back(std::move(reply));
}

std::vector<RecordedRequest> FakeBackend::requests_to(std::string_view path) const {
    std::vector<RecordedRequest> matching;
    for (auto& request : server_.requests()) {
        if (request.path() == path) matching.push_back(std::move(request));
    }
    return matching;
}

// Returns a copy of every /ingest verdict in arrival order, including verdicts for requests that a
// script answered.
std::vector<IngestCheck> FakeBackend::ingest_checks() const {
    std::lock_guard lock(mutex_);
    return checks_;
}

// ordered_json keeps these keys in the order written when dumped. The user id is channel_, so a
// sign-in and the next pairing name the same channel. channel_ is read without locking; built_in()
// calls this under handle()'s lock.
std::string FakeBackend::auth_reply_body() const {
    const nlohmann::ordered_json body = {
        {"session", {{"token", "fake-session-token"}, {"expires_at", 1900000000000}}},
        {"twitch",
         {{"access_token", "fake-access-token"},
          {"refresh_token", "fake-refresh-token"},
          {"expires_in", 14400},
          {"scope", {"user:write:chat", "user:bot"}}}},
        {"user",
         {{"id", channel_},
          {"login", "fakestreamer"},
          {"display_name", "FakeStreamer"},
          {"profile_image_url", ""},
          {"broadcaster_type", "affiliate"}}},
    };
    return body.dump();
}

// Runs under handle()'s lock and stops at the first rule that fails, so problem gives a single
// reason.
IngestCheck FakeBackend::check_ingest(const RecordedRequest& request) const {
    IngestCheck check;
    check.channel = request.header("X-PL-Channel");
    check.timestamp = request.header("X-PL-Timestamp");
    check.body = request.body;
    std::vector<std::string> names;
    for (const auto& header : request.headers) names.push_back(header.first);
    // Header names must match this list in exactly this order, with nothing extra or repeated; a
    // lowercase name or an added header fails.
    const std::vector<std::string> expected = {"Host", "X-PL-Channel", "X-PL-Timestamp",
                                               "X-PL-Signature", "Content-Length"};
    if (request.method != "POST") {
        check.problem = "method is not POST";
    } else if (names != expected) {
        check.problem =
            "headers are not exactly Host, X-PL-Channel, X-PL-Timestamp, "
            "X-PL-Signature, Content-Length";
    } else if (check.timestamp.empty() ||
               check.timestamp.find_first_not_of("0123456789") != std::string::npos) {
        check.problem = "timestamp is not decimal";
    } else if (const auto found = paired_.find(check.channel); found == paired_.end()) {
        check.problem = "channel was never paired";
    } else {
        // The signed message is the timestamp, a dot, then the body bytes. For timestamp "1700"
        // and body {"a":1}, the signed text is 1700.{"a":1} under the hex-decoded secret, and the
        // header must equal the lowercase hex result exactly.
        std::string key;
        if (!decode_hex(found->second, key)) {
            check.problem = "paired secret is not hexadecimal";
        } else if (hmac_hex(key, check.timestamp + "." + request.body) !=
                   request.header("X-PL-Signature")) {
            check.problem = "signature does not match";
        } else {
            check.valid = true;
        }
    }
    return check;
}

// Holds mutex_ for the whole reply, so no setter can change pairing, scripts or the sample channel
// mid-request.
Reply FakeBackend::handle(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    const std::string path = request.path();
    std::optional<IngestCheck> check;
    if (path == "/ingest") {
        // Every /ingest is checked and recorded before any script is consulted, so a scripted
        // /ingest reply still leaves a verdict.
        check = check_ingest(request);
        checks_.push_back(*check);
    }
    // A path whose queue has run dry falls through to the standing script or the built-in reply.
    if (auto queued = once_.find(path); queued != once_.end() && !queued->second.empty()) {
        Reply reply = std::move(queued->second.front());
        queued->second.pop_front();
        return reply;
    }
    if (auto fixed = scripted_.find(path); fixed != scripted_.end()) return fixed->second;
    // This is reached only when no script covers /ingest. A failed check answers 401 here, so
    // built_in() sees only /ingest requests that passed.
    if (check && !check->valid) return json_reply(401, R"({"error":"BAD_SIGNATURE"})");
    return built_in(request);
}

Reply FakeBackend::built_in(const RecordedRequest& request) {
    const std::string path = request.path();
    const bool post = request.method == "POST";
    const std::string authorization = request.header("Authorization");
    // Any non-empty token after "Bearer " is accepted; its value is never compared.
    const bool bearer = authorization.starts_with("Bearer ") && authorization.size() > 7;
    if (path == "/v1/health" && !post) return json_reply(200, R"({"status":"ok"})");
    if ((path == "/v1/auth/exchange-code" || path == "/v1/auth/refresh") && post) {
        return json_reply(200, auth_reply_body());
    }
    if (path == "/v1/pair" && post) {
        if (!bearer) return json_reply(401, R"({"error":"UNAUTHORIZED"})");
        // Stores the current pairing, so /ingest still accepts it after set_pairing() moves on.
        paired_[channel_] = secret_;
        const nlohmann::ordered_json body = {{"channel", channel_}, {"secret", secret_}};
        return json_reply(200, body.dump());
    }
    if (path == "/ingest" && post) {
        if (sample_) {
            // parse with exceptions turned off yields a discarded value instead of throwing on a
            // malformed body.
            return json_reply(
                200, sample_->record_event(nlohmann::json::parse(request.body, nullptr, false),
                                           now_ms()));
        }
        return json_reply(200, R"({"predictors":12,"winners":5})");
    }
    if ((path == "/v1/session/revoke" || path == "/v1/account/delete" || path == "/v1/feedback" ||
         path == "/v1/support") &&
        post) {
        // These account calls answer 204 with no body when the same bearer rule passes.
        return bearer ? Reply{.status = 204} : json_reply(401, R"({"error":"UNAUTHORIZED"})");
    }
    if ((path == "/v1/leaderboard" || path == "/v1/history" || path == "/v1/stats") && !post) {
        if (!bearer) return json_reply(401, R"({"error":"UNAUTHORIZED"})");
        if (sample_) {
            if (path == "/v1/leaderboard") return json_reply(200, sample_->leaderboard_body());
            if (path == "/v1/history") {
                // A missing or non-numeric page parses to 0, and an absent filter or range is
                // passed on as an empty string.
                const long page =
                    std::strtol(query_value(request.target, "page").c_str(), nullptr, 10);
                return json_reply(
                    200, sample_->history_body(query_value(request.target, "filter"), page));
            }
            return json_reply(200,
                              sample_->stats_body(query_value(request.target, "range"), now_ms()));
        }
        if (path == "/v1/leaderboard") return json_reply(200, leaderboard_body());
        if (path == "/v1/history") return json_reply(200, history_body());
        return json_reply(200, stats_body());
    }
    // Unknown paths, and known paths called with the wrong method, both end here.
    return json_reply(404, R"({"error":"NOT_FOUND"})");
}

}  // namespace plinthora::fakes
