/*
 * Pins the wire form and the signature of round events. serialize_roster_entry and
 * serialize_first_blood give compact JSON with a fixed key order, and serialize_ingest_event wraps
 * each event kind in a "kind"-tagged object that embeds those forms. sign_ingest_body decodes a
 * hex secret into the HMAC key and signs the timestamp, a dot and the body, checked here against a
 * local OpenSSL HMAC. A secret that is not hex comes back as an ebs_client::Network error instead
 * of a signature.
 */
#include "hooks/live_match/ingest.hpp"

#include <gtest/gtest.h>
#include <openssl/hmac.h>

namespace plinthora::hooks::live_match {
namespace {

// Edge values: kills at 65535 and deaths at 0 must print as plain integers, and the streamer flag
// as a bare true.
RosterEntry sample_entry() {
    return {.riot_id = "Faker#KR1",
            .champion = "Ahri",
            .team = Team::Blue,
            .lane = Lane::Mid,
            .level = 18,
            .kills = 65535,
            .deaths = 0,
            .assists = 7,
            .is_streamer = true};
}

TEST(IngestWireForm, EachKindIsCompactWithKeysInOrder) {
    const RosterEntry entry = sample_entry();
    const std::string entry_json =
        R"({"riot_id":"Faker#KR1","champion":"Ahri","team":"blue","lane":"mid","level":18,)"
        R"("kills":65535,"deaths":0,"assists":7,"is_streamer":true})";
    // Keys follow the struct's field order and no whitespace appears anywhere, so whole strings
    // are compared rather than parsed JSON.
    EXPECT_EQ(serialize_roster_entry(entry), entry_json);

    const FirstBlood detail{
        .outcome = Outcome::Assist, .killer = "A", .victim = "B", .assisters = {"C", "D"}};
    const std::string detail_json =
        R"({"outcome":"assist","killer":"A","victim":"B","assisters":["C","D"]})";
    EXPECT_EQ(serialize_first_blood(detail), detail_json);

    struct Case {
        IngestEvent event;
        std::string wire;
    };
    // An empty roster still writes "roster":[], and a default FirstBlood writes outcome "mia" with
    // empty names and an empty assisters array, so no key is ever dropped.
    const std::vector<Case> cases = {
        {IngestMatchStart{.game_id = "g0a1", .roster = {}},
         R"({"kind":"match_start","game_id":"g0a1","roster":[]})"},
        {IngestMatchStart{.game_id = "g1", .roster = {entry, entry}},
         R"({"kind":"match_start","game_id":"g1","roster":[)" + entry_json + "," + entry_json +
             "]}"},
        {IngestRosterUpdate{.roster = {entry}},
         R"({"kind":"roster_update","roster":[)" + entry_json + "]}"},
        {IngestLock{}, R"({"kind":"lock"})"},
        {IngestFirstBlood{.detail = detail},
         R"({"kind":"first_blood","detail":)" + detail_json + "}"},
        {IngestFirstBlood{.detail = FirstBlood{}},
         R"({"kind":"first_blood","detail":{"outcome":"mia","killer":"","victim":"","assisters":[]}})"},
        {IngestGameEnd{.game_id = "gff"}, R"({"kind":"game_end","game_id":"gff"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(serialize_ingest_event(c.event), c.wire);
}

TEST(IngestWireForm, EnumNames) {
    EXPECT_EQ(team_name(Team::Red), "red");
    EXPECT_EQ(team_name(Team::Blue), "blue");
    // Team::Unknown is written as "blue", not as a name of its own, while Lane::Unknown keeps
    // "unknown".
    EXPECT_EQ(team_name(Team::Unknown), "blue");
    const std::vector<std::pair<Lane, std::string_view>> lanes = {
        {Lane::Top, "top"}, {Lane::Jungle, "jungle"},   {Lane::Mid, "mid"},
        {Lane::Bot, "bot"}, {Lane::Support, "support"}, {Lane::Unknown, "unknown"}};
    for (const auto& [lane, name] : lanes) EXPECT_EQ(lane_name(lane), name);
    const std::vector<std::pair<Outcome, std::string_view>> outcomes = {{Outcome::Kill, "kill"},
                                                                        {Outcome::Assist, "assist"},
                                                                        {Outcome::Victim, "victim"},
                                                                        {Outcome::Mia, "mia"}};
    for (const auto& [outcome, name] : outcomes) EXPECT_EQ(outcome_name(outcome), name);
}

TEST(IngestWireForm, EscapesQuotesBackslashesAndKeepsUtf8) {
    RosterEntry entry = sample_entry();
    entry.riot_id = "Jos\xc3\xa9 \"the\" \\ one\n";
    entry.champion = "Kai'Sa";
    const std::string wire = serialize_roster_entry(entry);
    EXPECT_NE(wire.find(R"("riot_id":"Jos)"
                        "\xc3\xa9"
                        R"( \"the\" \\ one\n")"),
              std::string::npos)
        << wire;
    EXPECT_NE(wire.find(R"("champion":"Kai'Sa")"), std::string::npos);
    // Broken UTF-8 is repaired rather than sent or failing the write.
    entry.riot_id = "bad\xff";
    EXPECT_NE(serialize_roster_entry(entry).find("bad\xef\xbf\xbd"), std::string::npos);
}

// Computes the expected signature independently with OpenSSL's one-shot HMAC: SHA-256 yields 32
// bytes, which hex_lower turns into 64 characters.
std::string reference_hmac(const std::string& key, const std::string& message) {
    unsigned char out[32];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &length);
    return hex_lower(std::span<const std::uint8_t>(out, length));
}

TEST(IngestSignature, IsHmacOfTimestampDotBodyUnderTheDecodedSecret) {
    // The secret mixes upper- and lowercase digits, and both cases must decode to the same 18
    // bytes, in order.
    const std::string secret = "00112233445566778899AABBCCDDEEFF0a0B";
    const std::string key(
        "\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xaa\xbb\xcc\xdd\xee\xff\x0a\x0b", 18);
    // The signed message is the timestamp text, a dot, then the body, exactly as built for
    // reference_hmac.
    const auto signature = sign_ingest_body(secret, "1700000000000", R"({"kind":"lock"})");
    ASSERT_TRUE(signature.ok());
    EXPECT_EQ(signature->size(), 64u);
    EXPECT_TRUE(*signature == reference_hmac(key, R"(1700000000000.{"kind":"lock"})"));
    EXPECT_EQ(signature->find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(IngestSignature, AnyChangedByteChangesIt) {
    const std::string secret(64, 'a');
    const std::string body = R"({"kind":"game_end","game_id":"g1"})";
    const auto base = sign_ingest_body(secret, "1000", body);
    ASSERT_TRUE(base.ok());
    for (std::size_t i = 0; i < body.size(); ++i) {
        std::string changed = body;
        // Flipping the low bit of each byte in turn shows that every body byte is covered by the
        // signature.
        changed[i] = static_cast<char>(changed[i] ^ 1);
        const auto other = sign_ingest_body(secret, "1000", changed);
        ASSERT_TRUE(other.ok());
        EXPECT_FALSE(*other == *base) << "byte " << i;
    }
    // "01000" and "1000 " differ from "1000" only as text, so the timestamp is signed as given and
    // never parsed as a number; an empty one is still accepted.
    for (const std::string_view timestamp : {"1001", "01000", "1000 ", ""}) {
        const auto other = sign_ingest_body(secret, timestamp, body);
        ASSERT_TRUE(other.ok());
        EXPECT_FALSE(*other == *base) << timestamp;
    }
}

TEST(IngestSignature, SecretThatIsNotHexIsANetworkError) {
    // Odd lengths, non-hex characters, a space and an 0x prefix are all rejected, each as the
    // Network alternative of the error.
    for (const std::string_view bad : {"abc", "0", "zz", "00 1", "0x", "ab-c"}) {
        const auto signature = sign_ingest_body(bad, "1", "{}");
        ASSERT_FALSE(signature.ok());
        EXPECT_TRUE(std::holds_alternative<ebs_client::Network>(signature.error()));
    }
    EXPECT_TRUE(sign_ingest_body("", "1", "{}").ok());  // an empty key is still a key
}

TEST(IngestHex, LowercaseTwoPerByte) {
    const std::uint8_t bytes[] = {0xde, 0xad, 0x00, 0x0f};
    // Each byte becomes two digits, so zero bytes keep their leading zeros ("00", "0f").
    EXPECT_EQ(hex_lower(bytes), "dead000f");
}

}  // namespace
}  // namespace plinthora::hooks::live_match
