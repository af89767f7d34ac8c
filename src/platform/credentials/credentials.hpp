// The system credential store: secrets kept by user name under one service name.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plinthora::platform::credentials {

// Failures never reach the caller: a secret that cannot be read is absent, and a store or remove
// that cannot be done is dropped. Implementations never write a secret to a file or a log.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    virtual std::optional<std::string> load(std::string_view user) = 0;
    // Creates the entry or replaces its secret.
    virtual void store(std::string_view user, std::string_view secret) = 0;
    virtual void remove(std::string_view user) = 0;
};

// The platform's store for entries of `service` (on Linux the Secret Service over D-Bus; with no
// Secret Service running, every load is absent and every store ignored). Each call blocks the
// calling thread for a bounded time only.
std::unique_ptr<CredentialStore> system_store(std::string service);

}  // namespace plinthora::platform::credentials
