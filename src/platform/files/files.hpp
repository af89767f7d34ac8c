// Whole small files read and replaced safely: a read never blocks on a pipe put in a file's
// place, and a replacement never leaves half a file behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace plinthora::platform::files {

// The largest file read_regular_file takes; every file read through it is a few lines long.
inline constexpr std::uint64_t max_read_bytes = 1024 * 1024;

// The bytes of a regular file; none when it is missing, is not a regular file (a pipe, a
// folder, a device), is larger than max_read_bytes (nothing of it is read then) or cannot be
// read.
std::optional<std::string> read_regular_file(const std::filesystem::path& path);

// Replaces the file's whole content (creating its folder): written to a temporary file in the
// same folder with the given permissions, synced, renamed over the file, then the folder synced,
// so a crash, a full disk or a power cut leaves the old content or the new, never a part.
// Temporaries that crashed replacements of this file left behind are removed first. False when
// the file was not replaced.
bool replace_file(const std::filesystem::path& path, std::string_view bytes,
                  std::uint32_t mode = 0600);

}  // namespace plinthora::platform::files
