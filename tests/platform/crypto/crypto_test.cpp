/*
 * Checks the crypto helpers from the outside: HMAC-SHA256 against fixed key, message and digest
 * triples, lowercase hex encoding, strict hex decoding, and the random byte source. hmac_sha256
 * gives a result that tests as a bool and dereferences to bytes, which hex_lower turns into text
 * for comparison. hex_decode returns a result with ok(), error() and the bytes, and random_bytes
 * returns a value with has_value().
 */
#include "platform/crypto/crypto.hpp"

#include <gtest/gtest.h>

#include <set>

namespace plinthora::platform::crypto {
namespace {

// Copies the characters one byte each, so a key written as text gets no terminator or other byte
// added.
Bytes bytes_of(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

TEST(Hmac, MatchesPublishedSha256Vectors) {
    struct Case {
        Bytes key;
        std::string message;
        std::string digest;
    };
    // The keys run from a short repeated byte and a text key, through 131 bytes (longer than
    // SHA-256's 64-byte block), to an empty key with an empty message.
    const std::vector<Case> cases = {
        {Bytes(20, 0x0b), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {bytes_of("Jefe"), "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Bytes(131, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {Bytes{}, "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const auto& c : cases) {
        const auto digest = hmac_sha256(c.key, c.message);
        // ASSERT stops at a missing digest, so the dereference below never touches an empty
        // result.
        ASSERT_TRUE(digest);
        EXPECT_EQ(hex_lower(*digest), c.digest);
    }
}

TEST(Hmac, MessageBytesAfterANulCount) {
    const Bytes key = bytes_of("k");
    // The explicit length keeps the NUL and the b. Built from the literal alone, the string would
    // end at the NUL and equal "a", and the two digests would match.
    const std::string with_nul("a\0b", 3);
    EXPECT_NE(hmac_sha256(key, with_nul), hmac_sha256(key, "a"));
}

TEST(Hex, EncodesLowercaseTwoDigitsPerByte) {
    EXPECT_EQ(hex_lower(Bytes{}), "");
    EXPECT_EQ(hex_lower(Bytes{0x00, 0x0f, 0xa0, 0xff}), "000fa0ff");
}

TEST(Hex, DecodesEitherCase) {
    const auto decoded = hex_decode("00Ff0aA0");
    ASSERT_TRUE(decoded.ok());
    EXPECT_EQ(*decoded, (Bytes{0x00, 0xff, 0x0a, 0xa0}));
    const auto empty = hex_decode("");
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->empty());
}

TEST(Hex, RejectsOddLengthAndForeignCharacters) {
    // Each input fails for its own reason: odd length, a non-hex character, a blank at either end,
    // a sign or 0x prefix, or a multi-byte character.
    for (const std::string_view bad : {"a", "abc", "0g", "zz", " 00", "00 ", "+1", "0x00", "é0"}) {
        const auto decoded = hex_decode(bad);
        ASSERT_FALSE(decoded.ok()) << bad;
        EXPECT_FALSE(decoded.error().empty());
        // Inputs of two or more characters must not appear in the error text, so a message never
        // echoes what it was given. Single characters are skipped because they could occur in
        // ordinary wording.
        if (bad.size() > 1) {
            EXPECT_EQ(decoded.error().find(bad), std::string::npos) << bad;
        }
    }
    // Two NUL bytes have an even length, so this fails on the characters alone.
    EXPECT_FALSE(hex_decode(std::string_view("\0\0", 2)).ok());
}

TEST(Random, GivesTheCountAskedAndDiffersBetweenCalls) {
    std::set<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        const auto bytes = random_bytes(16);
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(bytes->size(), 16u);
        seen.insert(hex_lower(*bytes));
    }
    // Eight distinct hex strings mean no two 16-byte draws came out the same.
    EXPECT_EQ(seen.size(), 8u);
    // Asking for zero bytes succeeds with an empty result rather than failing.
    const auto none = random_bytes(0);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
}

}  // namespace
}  // namespace plinthora::platform::crypto
