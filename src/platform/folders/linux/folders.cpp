// The XDG base folders: the data home stands in for the local application-data folder,
// $XDG_DATA_HOME when it holds an absolute path, otherwise the home folder's .local/share; the
// config home likewise from $XDG_CONFIG_HOME or .config. A relative value is ignored, as the
// XDG rules say. GLib's own lookup caches its answer for the life of the process, so the rule
// is applied here at each call.
#include "platform/folders/folders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace plinthora::platform::folders {
namespace {

std::optional<std::filesystem::path> home_folder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home);
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] == '\0') {
        return std::nullopt;
    }
    return std::filesystem::path(found->pw_dir);
}

std::optional<std::filesystem::path> base_folder(const char* variable,
                                                 const std::filesystem::path& under_home) {
    if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') {
        return std::filesystem::path(value);
    }
    std::optional<std::filesystem::path> home = home_folder();
    if (!home) return std::nullopt;
    return *home / under_home;
}

}  // namespace

std::optional<std::filesystem::path> local_app_data() {
    return base_folder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::optional<std::filesystem::path> config_home() {
    return base_folder("XDG_CONFIG_HOME", ".config");
}

}  // namespace plinthora::platform::folders
