// HMAC-SHA256, lowercase hexadecimal, and bytes from the system's cryptographic random source.
#pragma once

#include "platform/result/result.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::platform::crypto {

using Bytes = std::vector<std::uint8_t>;
using Sha256Digest = std::array<std::uint8_t, 32>;

// RFC 2104 HMAC with SHA-256; none when the library cannot compute it. Thread-safe.
std::optional<Sha256Digest> hmac_sha256(std::span<const std::uint8_t> key,
                                        std::string_view message);

// Two lowercase hexadecimal digits per byte.
std::string hex_lower(std::span<const std::uint8_t> bytes);

// Decodes hexadecimal text of either letter case. Fails on an odd length or any other character;
// the message names the problem, never the text.
Result<Bytes, std::string> hex_decode(std::string_view text);

// `count` bytes from the operating system's cryptographic random source; none if it fails.
std::optional<Bytes> random_bytes(std::size_t count);

}  // namespace plinthora::platform::crypto
