// The desktop session's autostart folder stands in for the per-user start-up registration: an
// entry `<config home>/autostart/<name>.desktop` whose Exec names the program. Enabling writes
// the whole entry (or fails for a program the session could not start from it), disabling
// deletes it; it counts as enabled when the file exists, reads as a desktop entry whose Exec
// starts this very program, and is neither Hidden nor switched off by
// X-GNOME-Autostart-enabled=false (what session settings write to turn an entry off).
#include "platform/autostart/autostart.hpp"
#include "platform/build_settings/build_settings.hpp"
#include "platform/files/files.hpp"
#include "platform/folders/folders.hpp"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Whether the session's launchers can start the program from an entry: GLib's and systemd's
// both look the program up before expanding field codes, so a "%" (written "%%") names a file
// that is not there, and systemd unescapes a backslash once too often. A path that names no
// program (one whose bytes were not UTF-8 and were replaced) starts nothing either.
bool launchable(const std::string& path) {
    if (path.find_first_of("%\\") != std::string::npos) return false;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The program an Exec value starts: its first argument, unquoted as the session does; none when
// it cannot be read so.
std::optional<std::string> exec_program(const char* exec) {
    if (std::string_view(exec).find('%') != std::string_view::npos) return std::nullopt;
    gint argc = 0;
    gchar** argv = nullptr;
    if (!g_shell_parse_argv(exec, &argc, &argv, nullptr)) return std::nullopt;
    std::optional<std::string> program;
    if (argc > 0) program = argv[0];
    g_strfreev(argv);
    return program;
}

}  // namespace

std::optional<AutostartEntry> autostart_entry() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length <= 0) return std::nullopt;
        if (static_cast<std::size_t>(length) < buffer.size()) {
            GText text(g_utf8_make_valid(buffer.data(), length));
            return AutostartEntry{build_settings().installation_name, std::string(text.get())};
        }
        if (buffer.size() >= 1 << 20) return std::nullopt;
        buffer.resize(buffer.size() * 2);
    }
}

bool enable(const AutostartEntry& entry) {
    // An entry the session would refuse would show the switch on while nothing starts.
    if (!launchable(entry.path)) return false;
    const std::optional<fs::path> path = entry_path(entry);
    // Written whole, so the session never reads half an entry.
    return path && files::replace_file(*path, entry_text(entry), 0644);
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
    // Only a regular file is read: a pipe in the entry's place must not block the window.
    const std::optional<std::string> text = files::read_regular_file(*path);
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
    // An entry left for another program (this one was moved since) does not start this one.
    if (exec_program(exec.get()) != entry.path || !launchable(entry.path)) return false;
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
