#include "storage/storage.hpp"

#include "platform/env/env.hpp"
#include "platform/folders/folders.hpp"
#include "platform/unicode/unicode.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

namespace plinthora::storage {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> read_text_file(const std::optional<fs::path>& path) {
    if (!path) return std::nullopt;
    // Without O_NONBLOCK a pipe put in the file's place would block the caller until a writer
    // came; only a regular file is read.
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;  // a folder in the file's place, an I/O error
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!ok || !platform::env::is_valid_utf8(text)) return std::nullopt;
    return text;
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// mkostemp's six characters: letters and digits.
bool is_temporary_suffix(std::string_view suffix) {
    return suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// A save cut short by a crash leaves its temporary file behind (".profile.json.Ab12Cd"); the
// next save of that file removes it.
void remove_leftover_temporaries(const fs::path& folder, std::string_view prefix) {
    std::error_code error;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) &&
            is_temporary_suffix(std::string_view(name).substr(prefix.size()))) {
            leftovers.push_back(it->path());
        }
    }
    for (const fs::path& leftover : leftovers) {
        // Only regular files: never a folder or what a link points to.
        if (fs::is_regular_file(fs::symlink_status(leftover, error))) ::unlink(leftover.c_str());
    }
}

// The rename is only durable once the folder's own entry list reaches the disk.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    static_cast<void>(::fsync(fd));
    ::close(fd);
}

// Writes the whole file through a temporary file in the same folder renamed over the old one,
// so a crash or a full disk leaves either the old content or the new, never a part; the folder
// is synced after the rename, so a power cut right after the save keeps the new content.
void write_text_file(const std::optional<fs::path>& path, std::string_view bytes) {
    if (!path) return;
    std::error_code ignored;
    const fs::path folder = path->parent_path();
    fs::create_directories(folder, ignored);
    std::string name = ".";
    name.append(path->filename().string()).append(".");
    remove_leftover_temporaries(folder, name);
    std::string temp = (folder / (name + "XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return;
    const bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed || ::rename(temp.c_str(), path->c_str()) != 0) {
        ::unlink(temp.c_str());
        return;
    }
    sync_folder(folder);
}

}  // namespace

Location system_location() {
    return Location{platform::folders::local_app_data()};
}

Storage::Storage(Location location,
                 std::shared_ptr<platform::credentials::CredentialStore> credentials)
    : location_(std::move(location)), credentials_(std::move(credentials)) {}

Storage Storage::system() {
    return Storage(system_location(),
                   platform::credentials::system_store(std::string(credential_service)));
}

std::optional<fs::path> Storage::file(std::string_view name) const {
    if (!location_.app_data) return std::nullopt;
    return *location_.app_data / "Plinthora" / name;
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

void Storage::clear_stored_account() const {
    credentials_->remove(refresh_token_user);
    credentials_->remove(ingest_secret_user);
    if (const std::optional<fs::path> path = profile_path()) {
        std::error_code ignored;
        fs::remove(*path, ignored);
    }
}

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
    return "en";
}

}  // namespace plinthora::storage
