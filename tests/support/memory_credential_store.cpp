/*
 * Each method logs its call first, even while the store is unavailable, and only then reads or
 * changes entries when it is not.
 */
#include "support/memory_credential_store.hpp"

namespace plinthora::testing {

std::optional<std::string> MemoryCredentialStore::load(std::string_view user) {
    calls.push_back("load " + std::string(user));
    if (unavailable) return std::nullopt;
    const auto it = entries.find(user);
    // A user never stored, or since removed, loads as none, just as it would from an unavailable
    // store.
    if (it == entries.end()) return std::nullopt;
    return it->second;
}

void MemoryCredentialStore::store(std::string_view user, std::string_view secret) {
    calls.push_back("store " + std::string(user));
    if (!unavailable) entries[std::string(user)] = std::string(secret);
}

void MemoryCredentialStore::remove(std::string_view user) {
    calls.push_back("remove " + std::string(user));
    if (!unavailable) entries.erase(std::string(user));
}

}  // namespace plinthora::testing
