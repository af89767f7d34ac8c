// The user's per-user local application-data folder.
#pragma once

#include <filesystem>
#include <optional>

namespace plinthora::platform::folders {

// None when the folder cannot be resolved. Looked up afresh at every call; never created.
std::optional<std::filesystem::path> local_app_data();

}  // namespace plinthora::platform::folders
