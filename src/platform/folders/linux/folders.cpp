// The XDG data home stands in for the local application-data folder: $XDG_DATA_HOME when set
// and not empty, otherwise the home folder's .local/share. GLib's own lookup caches its answer
// for the life of the process, so the rule is applied here at each call.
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

}  // namespace

std::optional<std::filesystem::path> local_app_data() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] != '\0') {
        return std::filesystem::path(data);
    }
    std::optional<std::filesystem::path> home = home_folder();
    if (!home) return std::nullopt;
    return *home / ".local" / "share";
}

}  // namespace plinthora::platform::folders
