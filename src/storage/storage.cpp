/*
 * Reads and writes the app's small settings files and its two secrets. Each file path is built
 * from the Location's app-data folder plus its folder name. When the app-data folder is absent,
 * every path is absent, so reads give nothing and writes do nothing. Reads drop unreadable or
 * non-UTF-8 text before parsing, and each setting's parser turns bad text into a fallback. The
 * refresh token and ingest secret go to the credential store, not to files.
 */
#include "storage/storage.hpp"

#include "platform/build_settings/build_settings.hpp"
#include "platform/env/env.hpp"
#include "platform/files/files.hpp"
#include "platform/folders/folders.hpp"
#include "platform/unicode/unicode.hpp"

#include <system_error>
#include <utility>
#include <vector>

namespace plinthora::storage {
namespace {

namespace fs = std::filesystem;

// An absent path, a failed read and bytes that are not valid UTF-8 all give nullopt, so callers
// treat them alike as a missing file.
std::optional<std::string> read_text_file(const std::optional<fs::path>& path) {
    if (!path) return std::nullopt;
    std::optional<std::string> text = platform::files::read_regular_file(*path);
    if (!text || !platform::env::is_valid_utf8(*text)) return std::nullopt;
    return text;
}

// Files are replaced whole, so a crash or a full disk never leaves half a settings file.
void write_text_file(const std::optional<fs::path>& path, std::string_view bytes) {
    if (path) platform::files::replace_file(*path, bytes);
}

}  // namespace

Location system_location() {
    return Location{platform::folders::local_app_data(),
                    platform::build_settings().installation_name};
}

Storage::Storage(Location location,
                 std::shared_ptr<platform::credentials::CredentialStore> credentials)
    : location_(std::move(location)), credentials_(std::move(credentials)) {}

Storage Storage::system() {
    return Storage(system_location(), platform::credentials::system_store(
                                          platform::build_settings().installation_name));
}

// For example, app_data "/data", folder "App" and name "chat.json" give "/data/App/chat.json".
std::optional<fs::path> Storage::file(std::string_view name) const {
    if (!location_.app_data) return std::nullopt;
    return *location_.app_data / location_.folder / name;
}

std::optional<fs::path> Storage::profile_path() const {
    return file("profile.json");
}
std::optional<fs::path> Storage::chat_prefs_path() const {
    return file("chat.json");
}
std::optional<fs::path> Storage::stream_delay_path() const {
    return file("stream_delay.txt");
}
std::optional<fs::path> Storage::auto_update_path() const {
    return file("auto_update.txt");
}
std::optional<fs::path> Storage::locale_path() const {
    return file("locale.txt");
}

std::optional<CachedProfile> Storage::read_cached_profile() const {
    const std::optional<std::string> text = read_text_file(profile_path());
    if (!text) return std::nullopt;
    // Text that reads but does not parse as a profile also gives nullopt, the same as a missing
    // file.
    return platform::json::to_optional(read_cached_profile_json(*text));
}

void Storage::save_cached_profile(const CachedProfile& profile) const {
    write_text_file(profile_path(), write_cached_profile_json(profile));
}

std::optional<ChatPrefs> Storage::read_chat_prefs() const {
    const std::optional<std::string> text = read_text_file(chat_prefs_path());
    if (!text) return std::nullopt;
    return platform::json::to_optional(read_chat_prefs_json(*text));
}

void Storage::save_chat_prefs(const ChatPrefs& prefs) const {
    write_text_file(chat_prefs_path(), write_chat_prefs_json(prefs));
}

std::optional<std::uint32_t> Storage::read_stream_delay() const {
    const std::optional<std::string> text = read_text_file(stream_delay_path());
    if (!text) return std::nullopt;
    return parse_stream_delay(*text);
}

void Storage::save_stream_delay(std::uint32_t minutes) const {
    write_text_file(stream_delay_path(), std::to_string(minutes));
}

// A missing or unreadable file means enabled. Only content that is exactly "0" after trimming
// turns updates off, so "1", "yes" or garbage all keep them on.
bool Storage::read_auto_update() const {
    const std::optional<std::string> text = read_text_file(auto_update_path());
    return !text || parse_auto_update(*text);
}

void Storage::save_auto_update(bool enabled) const {
    write_text_file(auto_update_path(), enabled ? "1" : "0");
}

Language Storage::read_locale() const {
    const std::optional<std::string> text = read_text_file(locale_path());
    return text ? parse_locale(*text) : Language::En;
}

void Storage::save_locale(Language language) const {
    write_text_file(locale_path(), locale_tag(language));
}

std::optional<std::string> Storage::load_ingest_secret() const {
    return credentials_->load(ingest_secret_user);
}

void Storage::store_ingest_secret(std::string_view secret) const {
    credentials_->store(ingest_secret_user, secret);
}

void Storage::delete_ingest_secret() const {
    credentials_->remove(ingest_secret_user);
}

std::optional<std::string> Storage::load_refresh_token() const {
    return credentials_->load(refresh_token_user);
}

void Storage::store_refresh_token(std::string_view token) const {
    credentials_->store(refresh_token_user, token);
}

// Removes both secrets and the profile file, and leaves the chat, delay, update and locale files
// in place. The error_code overload of remove means a missing profile file or a failed removal is
// ignored and does not throw.
void Storage::clear_stored_account() const {
    credentials_->remove(refresh_token_user);
    credentials_->remove(ingest_secret_user);
    if (const std::optional<fs::path> path = profile_path()) {
        std::error_code ignored;
        fs::remove(*path, ignored);
    }
}

// Accepts surrounding white space and one leading plus, then only ASCII digits. The value is
// checked after each digit, so a long string stops well before the 64-bit total can overflow.
// Anything over 4294967295 is rejected, while values that fit but exceed max_stream_delay_minutes
// are clamped to it. For example, " +0042 " gives 42, while "4294967296", "-5" and "" give
// nullopt.
std::optional<std::uint32_t> parse_stream_delay(std::string_view text) {
    std::string_view digits = platform::unicode::trim_white_space(text);
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > 0xFFFFFFFFULL) return std::nullopt;  // beyond 32 bits
    }
    return value > max_stream_delay_minutes ? max_stream_delay_minutes
                                            : static_cast<std::uint32_t>(value);
}

bool parse_auto_update(std::string_view text) {
    return platform::unicode::trim_white_space(text) != "0";
}

Language parse_locale(std::string_view text) {
    const std::string_view tag = platform::unicode::trim_white_space(text);
    if (tag == "pt-BR") return Language::Pt;
    if (tag == "es") return Language::Es;
    if (tag == "de") return Language::De;
    if (tag == "fr") return Language::Fr;
    if (tag == "it") return Language::It;
    return Language::En;
}

std::string_view locale_tag(Language language) {
    switch (language) {
        case Language::En:
            return "en";
        case Language::Pt:
            return "pt-BR";
        case Language::Es:
            return "es";
        case Language::De:
            return "de";
        case Language::Fr:
            return "fr";
        case Language::It:
            return "it";
    }
    // Reached only for a value outside the named enumerators, which falls back to the English tag.
    return "en";
}

}  // namespace plinthora::storage
