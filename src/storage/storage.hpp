// The program's local storage: five small files in the program's folder (`Plinthora`) of the
// local application-data folder, and two secrets in the credential store. Nothing is cached: every
// read goes to the file or the store. Nothing fails loudly: what cannot be read is absent, and a
// write or delete that fails is dropped. Runs on the calling thread.
#pragma once

#include "platform/credentials/credentials.hpp"
#include "shared_types.hpp"
#include "storage/records.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plinthora::storage {

// A real installation's folder name and credential service. A build against loopback stand-ins
// keeps its own (the build settings' installation name).
inline constexpr std::string_view installation_name = "Plinthora";
inline constexpr std::string_view ingest_secret_user = "ingest_secret";
inline constexpr std::string_view refresh_token_user = "twitch_refresh_token";
inline constexpr std::uint32_t max_stream_delay_minutes = 10;

// Where the files live. `app_data` is the local application-data folder (none when it cannot
// be resolved, and then every path is absent); the files sit in its `folder` child.
struct Location {
    std::optional<std::filesystem::path> app_data;
    std::string folder = std::string(installation_name);
};

// The location from the environment, looked up afresh, with this build's folder name.
Location system_location();

class Storage {
public:
    Storage(Location location, std::shared_ptr<platform::credentials::CredentialStore> credentials);

    // The real folder and the system credential store, under this build's installation name.
    static Storage system();

    std::optional<std::filesystem::path> profile_path() const;
    std::optional<std::filesystem::path> chat_prefs_path() const;
    std::optional<std::filesystem::path> stream_delay_path() const;
    std::optional<std::filesystem::path> auto_update_path() const;
    std::optional<std::filesystem::path> locale_path() const;

    std::optional<CachedProfile> read_cached_profile() const;
    void save_cached_profile(const CachedProfile& profile) const;
    std::optional<ChatPrefs> read_chat_prefs() const;
    void save_chat_prefs(const ChatPrefs& prefs) const;
    std::optional<std::uint32_t> read_stream_delay() const;  // 0..10 minutes
    void save_stream_delay(std::uint32_t minutes) const;
    bool read_auto_update() const;
    void save_auto_update(bool enabled) const;
    Language read_locale() const;
    void save_locale(Language language) const;

    std::optional<std::string> load_ingest_secret() const;
    void store_ingest_secret(std::string_view secret) const;
    void delete_ingest_secret() const;
    std::optional<std::string> load_refresh_token() const;
    void store_refresh_token(std::string_view token) const;

    // Deletes the refresh token, then the signing secret, then profile.json; each step is tried
    // whatever became of the one before. The other files stay.
    void clear_stored_account() const;

private:
    std::optional<std::filesystem::path> file(std::string_view name) const;

    Location location_;
    std::shared_ptr<platform::credentials::CredentialStore> credentials_;
};

// The file text rules, after reading.
std::optional<std::uint32_t> parse_stream_delay(std::string_view text);
bool parse_auto_update(std::string_view text);
Language parse_locale(std::string_view text);
std::string_view locale_tag(Language language);

}  // namespace plinthora::storage
