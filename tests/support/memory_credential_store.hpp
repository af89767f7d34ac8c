// A credential store kept in memory, for tests of code that stores secrets. It also records
// every call, so a test can check their order.
#pragma once

#include "platform/credentials/credentials.hpp"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::testing {

class MemoryCredentialStore final : public platform::credentials::CredentialStore {
public:
    std::optional<std::string> load(std::string_view user) override;
    void store(std::string_view user, std::string_view secret) override;
    void remove(std::string_view user) override;

    // The entries now held, by user name.
    std::map<std::string, std::string, std::less<>> entries;
    // Each call as "load <user>", "store <user>" or "remove <user>" (never the secret).
    std::vector<std::string> calls;
    // While true, the store behaves like an unavailable one: loads absent, writes dropped.
    bool unavailable = false;
};

}  // namespace plinthora::testing
