// The user's per-user folders: local application data and configuration.
#pragma once

#include <filesystem>
#include <optional>

namespace plinthora::platform::folders {

// None when the folder cannot be resolved. Looked up afresh at every call; never created.
std::optional<std::filesystem::path> local_app_data();

// The per-user configuration folder (where autostart entries live), by the same rules.
std::optional<std::filesystem::path> config_home();

}  // namespace plinthora::platform::folders
