// Round events when the cryptographic library cannot compute a signature: in this program only
// OpenSSL's null provider is loaded, so every HMAC fails. No event may go out with a made-up
// signature; each is dropped as for an unusable secret.
#include "hooks/live_match/ingest.hpp"
#include "platform/crypto/crypto.hpp"

#include <gtest/gtest.h>
#include <openssl/crypto.h>
#include <openssl/provider.h>

namespace plinthora::hooks::live_match {
namespace {

class WithoutCrypto : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // No configuration file may load the default provider behind the test's back.
        ASSERT_EQ(OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr), 1);
        null_provider_ = OSSL_PROVIDER_load(nullptr, "null");
        ASSERT_NE(null_provider_, nullptr);
    }
    static void TearDownTestSuite() {
        OSSL_PROVIDER_unload(null_provider_);
        null_provider_ = nullptr;
    }
    static inline OSSL_PROVIDER* null_provider_ = nullptr;
};

TEST_F(WithoutCrypto, NoSignatureIsMadeAndTheEventIsDropped) {
    const platform::crypto::Bytes key(32, 0x5a);
    EXPECT_EQ(platform::crypto::hmac_sha256(key, "1.{}"), std::nullopt);
    const platform::crypto::Bytes long_key(200, 0x5a);
    EXPECT_EQ(platform::crypto::hmac_sha256(long_key, "1.{}"), std::nullopt);

    const auto signature = sign_ingest_body(std::string(64, 'a'), "1700000000000", "{}");
    ASSERT_FALSE(signature.ok());
    EXPECT_TRUE(std::holds_alternative<ebs_client::Network>(signature.error()));
}

}  // namespace
}  // namespace plinthora::hooks::live_match
