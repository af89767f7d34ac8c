/*
 * Runs send_ingest against the fake backend over loopback HTTP. With no stored secret it first
 * POSTs /v1/pair, stores the returned secret through the IngestSecrets callbacks, then POSTs the
 * event to /ingest. That request is signed with HMAC-SHA256 over "timestamp.body", and the reply
 * is read into a ResolveSummary or nullopt. The fixture points PL_WORKER_URL at the fake in SetUp
 * and removes it in TearDown. MemorySecret counts loads and stores, so tests can see when the
 * secret is read or written. Each send runs to its end on the main loop through run_task.
 */
#include "fakes/fake_backend.hpp"
#include "hooks/live_match/ingest.hpp"
#include "reactive/runtime.hpp"
#include "support/main_loop.hpp"

#include <gtest/gtest.h>
#include <openssl/hmac.h>

#include <cstdlib>

namespace plinthora::hooks::live_match {
namespace {

using fakes::Reply;
using namespace std::chrono_literals;

// An in-memory stand-in for the credential entry.
struct MemorySecret {
    // nullopt means nothing is stored, and the tests expect send_ingest then to pair before
    // posting; any other value is used as the hex secret as it stands, even when it is not valid
    // hex.
    std::optional<std::string> value;
    // When false, store still counts the call but keeps the old value. The next load then finds
    // nothing, as a failing credential store would.
    bool store_works = true;
    int loads = 0;
    int stores = 0;

    // Both lambdas capture this, so this MemorySecret must outlive every task given the handle;
    // being a fixture member, it lives for the whole test.
    IngestSecrets handle() {
        return {.load =
                    [this] {
                        ++loads;
                        return value;
                    },
                .store =
                    [this](const std::string& secret) {
                        ++stores;
                        if (store_works) value = secret;
                    }};
    }
};

// Builds a reply with a JSON content type but whatever body is given, so tests can also send empty
// or malformed bodies labelled as JSON.
Reply json(int status, std::string body) {
    return Reply{.status = status,
                 .headers = {{"Content-Type", "application/json"}},
                 .body = std::move(body)};
}

// Keeps only the targets, in arrival order, so a test can compare the exact sequence of pairing
// and ingest requests the fake received.
std::vector<std::string> paths(const std::vector<fakes::RecordedRequest>& requests) {
    std::vector<std::string> out;
    for (const auto& request : requests) out.push_back(request.target);
    return out;
}

// Computes the signature independently of the code under test. The hex key is decoded two digits
// at a time, and a trailing odd digit is dropped by the i + 1 bound. The result is HMAC-SHA256
// over the message, as lowercase hex.
std::string hmac_hex(const std::string& hex_key, const std::string& message) {
    std::string key;
    for (std::size_t i = 0; i + 1 < hex_key.size(); i += 2) {
        key += static_cast<char>(std::stoi(hex_key.substr(i, 2), nullptr, 16));
    }
    // 32 bytes is the SHA-256 digest length, the most HMAC with EVP_sha256 writes; length receives
    // the actual count.
    unsigned char out[32];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &length);
    return hex_lower(std::span<const std::uint8_t>(out, length));
}

struct SendIngest : ::testing::Test {
    reactive::Runtime runtime;
    fakes::FakeBackend backend;
    MemorySecret secret;
    // Starts signed in with user id "777". Once a secret is stored, the tests expect that id as
    // the X-PL-Channel of every ingest request.
    reactive::Signal<std::optional<Session>> session{
        std::optional<Session>(Session{.twitch_user_id = "777",
                                       .session_token = "session-777",
                                       .access_token = "access",
                                       .profile = {}})};

    void SetUp() override { ::setenv("PL_WORKER_URL", backend.base_url().c_str(), 1); }
    void TearDown() override { ::unsetenv("PL_WORKER_URL"); }

    // run_task yields an empty result when the task did not finish. Throwing turns a hung send
    // into a test failure rather than a false nullopt.
    std::optional<ebs_client::ResolveSummary> send(IngestEvent event) {
        auto result = testing::run_task(send_ingest(session, std::move(event), secret.handle()));
        if (!result) throw std::runtime_error("send_ingest did not end");
        return *result;
    }
};

// No request and not even one load of the secret: the signed-out case ends before the secret is
// read.
TEST_F(SendIngest, SignedOutSendsNothing) {
    session.set(std::nullopt);
    EXPECT_EQ(send(IngestLock{}), std::nullopt);
    EXPECT_EQ(backend.requests().size(), 0u);
    EXPECT_EQ(secret.loads, 0);
}

// First send with nothing stored. The fake answers /v1/pair with its own channel and secret and
// /ingest with 12 predictors and 5 winners. The pair request carries only the bearer token, with
// an empty body and no Content-Type. The secret is stored once, and the event is posted under the
// channel the pairing returned.
TEST_F(SendIngest, FirstEventPairsThenPostsWithThePairedChannel) {
    const auto summary = send(IngestMatchStart{.game_id = "g1a", .roster = {}});
    ASSERT_TRUE(summary.has_value());
    EXPECT_EQ(*summary, (ebs_client::ResolveSummary{.predictors = 12, .winners = 5}));
    EXPECT_EQ(paths(backend.requests()), (std::vector<std::string>{"/v1/pair", "/ingest"}));

    const auto pair = backend.requests()[0];
    EXPECT_EQ(pair.method, "POST");
    EXPECT_TRUE(pair.header("Authorization") == "Bearer session-777");
    EXPECT_EQ(pair.body, "");
    EXPECT_FALSE(pair.has_header("Content-Type"));
    ASSERT_TRUE(secret.value.has_value());
    EXPECT_TRUE(*secret.value == backend.pairing_secret());

    const auto checks = backend.ingest_checks();
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_TRUE(checks[0].valid) << checks[0].problem;
    EXPECT_EQ(checks[0].channel, backend.pairing_channel());
    EXPECT_EQ(checks[0].body, R"({"kind":"match_start","game_id":"g1a","roster":[]})");

    // The next event: the stored secret and the session's own id, one request.
    backend.add_paired_channel("777", backend.pairing_secret());
    EXPECT_TRUE(send(IngestLock{}).has_value());
    EXPECT_EQ(paths(backend.requests()),
              (std::vector<std::string>{"/v1/pair", "/ingest", "/ingest"}));
    const auto second = backend.ingest_checks().at(1);
    EXPECT_TRUE(second.valid) << second.problem;
    EXPECT_EQ(second.channel, "777");
    EXPECT_EQ(second.body, R"({"kind":"lock"})");
    EXPECT_EQ(secret.stores, 1);
}

TEST_F(SendIngest, SignatureCoversExactlyTheBytesSent) {
    // 64 'C' characters is valid hex, and the channel is registered, so the send skips pairing and
    // goes straight to /ingest.
    const std::string stored(64, 'C');
    secret.value = stored;
    backend.add_paired_channel("777", stored);
    const FirstBlood detail{.outcome = Outcome::Victim,
                            .killer = "Zoë \"Z\"",
                            .victim = "back\\slash",
                            .assisters = {"a"}};
    const std::int64_t before = ebs_client::now_ms();
    ASSERT_TRUE(send(IngestFirstBlood{.detail = detail}).has_value());
    const std::int64_t after = ebs_client::now_ms();

    const auto request = backend.requests_to("/ingest").at(0);
    // The exact header names and their order: no Content-Type and no Authorization on ingest, only
    // the channel, timestamp, signature and length.
    const std::vector<std::string> names = {"Host", "X-PL-Channel", "X-PL-Timestamp",
                                            "X-PL-Signature", "Content-Length"};
    std::vector<std::string> seen_names;
    for (const auto& header : request.headers) seen_names.push_back(header.first);
    EXPECT_EQ(seen_names, names);
    EXPECT_EQ(request.body, serialize_ingest_event(IngestFirstBlood{.detail = detail}));
    const std::string timestamp = request.header("X-PL-Timestamp");
    // The timestamp is a millisecond clock value read during the send, so it must fall between the
    // two now_ms readings taken around it.
    EXPECT_GE(std::stoll(timestamp), before);
    EXPECT_LE(std::stoll(timestamp), after);
    EXPECT_TRUE(request.header("X-PL-Signature") ==
                hmac_hex(stored, timestamp + "." + request.body));
    EXPECT_TRUE(backend.ingest_checks().at(0).valid);
    EXPECT_EQ(backend.requests().size(), 1u);  // a stored secret needs no pairing
}

// Signs the original body with timestamp "5", then sends a body that differs by one space. The
// fake must answer 401 and record the check as invalid. The same headers with the original body
// must get 200.
TEST_F(SendIngest, FakeRejectsATamperedBody) {
    // The fake's own check must catch a change, or the tests above prove nothing.
    const std::string stored(64, 'a');
    backend.add_paired_channel("777", stored);
    const std::string body = R"({"kind":"lock"})";
    const std::string signature = *sign_ingest_body(stored, "5", body);
    platform::http::Request request;
    request.method = platform::http::Method::Post;
    request.url = backend.base_url() + "/ingest";
    request.headers = {
        {"X-PL-Channel", "777"}, {"X-PL-Timestamp", "5"}, {"X-PL-Signature", signature}};
    request.body = R"({"kind":"lock" })";
    const auto outcome = platform::http::perform(request);
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->status, 401);
    EXPECT_FALSE(backend.ingest_checks().at(0).valid);
    request.body = body;
    EXPECT_EQ(platform::http::perform(request)->status, 200);
}

// Three secrets that do not decode: 63 characters (odd length), non-hex letters, and an embedded
// space. Each send returns nullopt before any request, pairing included, and the bad value stays
// stored.
TEST_F(SendIngest, SecretThatIsNotHexDropsEveryEventUnsent) {
    for (const std::string& bad : {std::string(63, 'a'), std::string("zz"), std::string("0a b1")}) {
        secret.value = bad;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(send(IngestLock{}), std::nullopt);
        EXPECT_TRUE(secret.value == bad);  // kept, not replaced by a new pairing
    }
    EXPECT_EQ(backend.requests().size(), 0u);
    EXPECT_EQ(secret.stores, 0);
}

// The secret was never registered with the fake, so both sends get 401. Each event is posted once,
// with no retry and no new pairing, and the secret is kept. Then a scripted 500 also yields
// nullopt after exactly one more request.
TEST_F(SendIngest, RefusedEventIsNotRetriedAndKeepsTheSecret) {
    secret.value = std::string(64, 'b');  // the backend never paired it: 401
    EXPECT_EQ(send(IngestGameEnd{.game_id = "g2"}), std::nullopt);
    EXPECT_EQ(send(IngestLock{}), std::nullopt);
    EXPECT_EQ(paths(backend.requests()), (std::vector<std::string>{"/ingest", "/ingest"}));
    EXPECT_TRUE(secret.value == std::string(64, 'b'));

    backend.add_paired_channel("777", std::string(64, 'b'));
    backend.script_once("/ingest", json(500, R"({"error":"BOOM"})"));
    EXPECT_EQ(send(IngestLock{}), std::nullopt);
    EXPECT_EQ(backend.requests().size(), 3u);
}

// Replies that carry no usable summary: an empty body, a missing predictors field, 204 with no
// body, a negative count, and a dropped connection. A 201 with both counts at 0 plus an unknown
// field still parses.
TEST_F(SendIngest, RepliesWithoutASummaryAreNone) {
    secret.value = std::string(64, 'd');
    backend.add_paired_channel("777", std::string(64, 'd'));
    for (const Reply& reply :
         {json(200, ""), json(200, R"({"winners":1})"), Reply{.status = 204},
          json(200, R"({"predictors":-1,"winners":0})"), Reply{.drop = true}}) {
        backend.script_once("/ingest", reply);
        EXPECT_EQ(send(IngestLock{}), std::nullopt) << reply.body;
    }
    backend.script_once("/ingest", json(201, R"({"predictors":0,"winners":0,"extra":[1]})"));
    EXPECT_EQ(send(IngestLock{}), (ebs_client::ResolveSummary{.predictors = 0, .winners = 0}));
}

// Four failed pairings: a 500, a reply without a secret, a non-JSON body and a 401. Each stops
// before /ingest and stores nothing. The fifth send pairs with the fake's default reply and posts,
// for six requests in all.
TEST_F(SendIngest, FailedPairingSendsNoEventAndIsTriedAgainNextTime) {
    for (const Reply& reply : {json(500, R"({"error":"DOWN"})"), json(200, R"({"channel":"1"})"),
                               json(200, "<html>"), json(401, "")}) {
        backend.script_once("/v1/pair", reply);
        EXPECT_EQ(send(IngestLock{}), std::nullopt);
    }
    EXPECT_EQ(paths(backend.requests()), (std::vector<std::string>(4, "/v1/pair")));
    EXPECT_FALSE(secret.value.has_value());
    EXPECT_TRUE(send(IngestLock{}).has_value());
    EXPECT_EQ(backend.requests().size(), 6u);
}

// Stores are dropped, so each send loads nothing and pairs again before posting.
TEST_F(SendIngest, WithoutAWorkingStoreEveryEventPairsFirst) {
    secret.store_works = false;
    EXPECT_TRUE(send(IngestLock{}).has_value());
    EXPECT_TRUE(send(IngestLock{}).has_value());
    EXPECT_EQ(paths(backend.requests()),
              (std::vector<std::string>{"/v1/pair", "/ingest", "/v1/pair", "/ingest"}));
}

TEST_F(SendIngest, SignOutDuringASendDoesNotStopIt) {
    // The pairing reply is held back 300 ms, so the test can sign out while the send waits.
    // Channel "424242" is registered so the later ingest still validates.
    backend.script_once("/v1/pair", Reply{.status = 200,
                                          .body = R"({"channel":"424242","secret":")" +
                                                  backend.pairing_secret() + R"("})",
                                          .delay = 300ms});
    backend.add_paired_channel("424242", backend.pairing_secret());
    auto done = std::make_shared<std::optional<std::optional<ebs_client::ResolveSummary>>>();
    // Wraps the task so its result lands in a shared optional the test can poll. The outer
    // optional tells "finished" apart from a finished send that returned nullopt.
    auto wrapper = [](reactive::Task<std::optional<ebs_client::ResolveSummary>> inner,
                      decltype(done) out) -> reactive::Task<void> {
        out->emplace(co_await std::move(inner));
    };
    reactive::spawn(wrapper(send_ingest(session, IngestLock{}, secret.handle()), done));
    ASSERT_TRUE(testing::wait_for([&] { return backend.requests().size() == 1; }));
    // Signing out once the pair request has arrived must not cancel the send. It still posts and
    // returns a summary.
    session.set(std::nullopt);
    ASSERT_TRUE(testing::wait_for([&] { return done->has_value(); }));
    EXPECT_TRUE(done->value().has_value());
    EXPECT_EQ(paths(backend.requests()), (std::vector<std::string>{"/v1/pair", "/ingest"}));
}

// With PL_WORKER_URL empty, both the stored-secret path and the pairing path return nullopt
// without reaching the fake.
TEST_F(SendIngest, UnreachableBackendIsNone) {
    ::setenv("PL_WORKER_URL", "", 1);
    secret.value = std::string(64, 'e');
    EXPECT_EQ(send(IngestLock{}), std::nullopt);
    secret.value.reset();
    EXPECT_EQ(send(IngestLock{}), std::nullopt);
    EXPECT_EQ(backend.requests().size(), 0u);
}

}  // namespace
}  // namespace plinthora::hooks::live_match
