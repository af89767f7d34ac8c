// The primitives over OpenSSL's libcrypto.
#include "platform/crypto/crypto.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <climits>

namespace plinthora::platform::crypto {

std::optional<Sha256Digest> hmac_sha256(std::span<const std::uint8_t> key,
                                        std::string_view message) {
    Sha256Digest digest{};
    unsigned int length = 0;
    if (key.size() > static_cast<std::size_t>(INT_MAX)) {
        // HMAC hashes a key longer than its block anyway; do it here so the length fits an int.
        Sha256Digest hashed{};
        if (EVP_Digest(key.data(), key.size(), hashed.data(), &length, EVP_sha256(), nullptr) !=
                1 ||
            length != hashed.size()) {
            return std::nullopt;
        }
        return hmac_sha256(hashed, message);
    }
    // An empty key still needs a valid pointer.
    static const std::uint8_t no_key = 0;
    if (HMAC(EVP_sha256(), key.empty() ? &no_key : key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(),
             &length) == nullptr ||
        length != digest.size()) {
        return std::nullopt;
    }
    return digest;
}

std::optional<Bytes> random_bytes(std::size_t count) {
    if (count > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    Bytes bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) return std::nullopt;
    return bytes;
}

}  // namespace plinthora::platform::crypto
