// The desktop session's autostart folder stands in for the per-user start-up registration: an
// entry `<config home>/autostart/<name>.desktop` whose Exec names the program. Enabling writes
// the whole entry, disabling deletes it; it counts as enabled when the file exists, reads as a
// desktop entry with an Exec, and is neither Hidden nor switched off by
// X-GNOME-Autostart-enabled=false (what session settings write to turn an entry off).
#include "platform/autostart/autostart.hpp"
#include "platform/folders/folders.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace plinthora::platform::autostart {
namespace {

namespace fs = std::filesystem;

constexpr const char* entry_group = "Desktop Entry";

struct GFreeDeleter {
    void operator()(void* p) const { g_free(p); }
};
using GText = std::unique_ptr<char, GFreeDeleter>;

struct KeyFileDeleter {
    void operator()(GKeyFile* file) const { g_key_file_unref(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileDeleter>;

std::optional<fs::path> entry_path(const AutostartEntry& entry) {
    const std::optional<fs::path> config = folders::config_home();
    if (!config) return std::nullopt;
    return *config / "autostart" / (entry.name + ".desktop");
}

// A desktop entry's string value: backslash and the line breaking controls escaped.
std::string escape_value(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string entry_text(const AutostartEntry& entry) {
    std::string text = "[Desktop Entry]\nType=Application\nName=";
    text.append(escape_value(entry.name));
    text.append("\nExec=").append(exec_value(entry.path));
    text.append("\nX-GNOME-Autostart-enabled=true\n");
    return text;
}

// Only a regular file is read: a pipe in the entry's place must not block the window.
std::optional<std::string> read_regular_file(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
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

// The whole file through a temporary one renamed over it, so the session never reads half.
bool write_file(const fs::path& path, std::string_view bytes) {
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fchmod(fd, 0644) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// A boolean key that is present and reads as this value.
bool key_is(GKeyFile* file, const char* key, bool value) {
    GError* error = nullptr;
    const gboolean read = g_key_file_get_boolean(file, entry_group, key, &error);
    if (error != nullptr) {
        g_error_free(error);
        return false;
    }
    return (read != FALSE) == value;
}

}  // namespace

std::optional<AutostartEntry> autostart_entry() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length <= 0) return std::nullopt;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            GText text(g_utf8_make_valid(buffer.data(), length));
            return AutostartEntry{std::string(application_name), std::string(text.get())};
        }
        if (buffer.size() >= 1 << 20) return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
}

bool enable(const AutostartEntry& entry) {
    const std::optional<fs::path> path = entry_path(entry);
    return path && write_file(*path, entry_text(entry));
}

bool disable(const AutostartEntry& entry) {
    const std::optional<fs::path> path = entry_path(entry);
    if (!path) return false;
    std::error_code error;
    fs::remove(*path, error);
    return !error;
}

std::optional<bool> is_enabled(const AutostartEntry& entry) {
    const std::optional<fs::path> path = entry_path(entry);
    if (!path) return std::nullopt;
    const std::optional<std::string> text = read_regular_file(*path);
    if (!text) return false;
    KeyFile file(g_key_file_new());
    GError* error = nullptr;
    if (!g_key_file_load_from_data(file.get(), text->data(), text->size(), G_KEY_FILE_NONE,
                                   &error)) {
        g_error_free(error);
        return false;
    }
    GText exec(g_key_file_get_string(file.get(), entry_group, "Exec", nullptr));
    if (!exec || exec.get()[0] == '\0') return false;
    return !key_is(file.get(), "Hidden", true) &&
           !key_is(file.get(), "X-GNOME-Autostart-enabled", false);
}

std::string exec_value(std::string_view path) {
    // One argument in double quotes, where `"`, `` ` ``, `$` and `\` take a backslash; a
    // literal "%" is "%%" (a single one starts a field code). The backslashes of the quoting
    // are then escaped again as the file's string values require.
    std::string argument = "\"";
    for (const char c : path) {
        switch (c) {
            case '"':
            case '`':
            case '$':
            case '\\':
                argument += '\\';
                argument += c;
                break;
            case '%':
                argument += "%%";
                break;
            default:
                argument += c;
        }
    }
    argument += '"';
    return escape_value(argument);
}

}  // namespace plinthora::platform::autostart
