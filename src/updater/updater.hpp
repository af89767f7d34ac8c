// The update check: the published version from the product site's manifest, compared with the
// program's own.
#pragma once

#include "platform/build_settings/build_settings.hpp"
#include "reactive/task.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::updater {

inline constexpr std::string_view current_version = "0.1.0";
inline constexpr std::string_view manifest_path = "/version.json";

// GET <site>/version.json (8 s, one attempt) and read the manifest whatever the status; the
// published version exactly as written, or none on any failure.
reactive::Task<std::optional<std::string>> fetch_latest_version(
    std::string site = platform::build_settings().product_site);

// True when the published version is newer than "0.1.0".
bool is_newer_version(std::string_view published);

// Leading lower-case "v"s dropped, then one number per dot-separated part.
std::vector<std::uint64_t> parse_version(std::string_view text);

// Trimmed unsigned decimal with at most one leading "+"; anything else, or a value past 64 bits,
// is 0.
std::uint64_t parse_version_part(std::string_view part);

}  // namespace plinthora::updater
