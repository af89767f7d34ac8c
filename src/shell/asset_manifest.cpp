// Lookups over the generated table of declared assets.
#include "shell/asset_manifest.hpp"

#include <algorithm>

namespace plinthora::shell {

std::optional<std::string> asset_url(std::string_view path) {
    const auto entries = asset_entries();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const AssetEntry& e) { return e.path == path; });
    if (it == entries.end()) {
        return std::nullopt;
    }
    std::string url{kAppOrigin};
    url += it->served;
    return url;
}

// Matches on the served name instead and returns a copy of the whole entry; a request for a
// declared path without its hash finds nothing.
std::optional<AssetEntry> entry_for_served(std::string_view served) {
    const auto entries = asset_entries();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const AssetEntry& e) { return e.served == served; });
    if (it == entries.end()) {
        return std::nullopt;
    }
    return *it;
}

}  // namespace plinthora::shell
