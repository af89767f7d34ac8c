// The asset manifest: every shipped file, declared by its path under the asset folder, and the
// served name (stem, content hash, extension) computed for it at build time. Code gets an
// asset's URL only through `asset_url`.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace plinthora::shell {

struct AssetEntry {
    std::string_view path;    // declared path under the asset folder, e.g. "fonts/Tektur-700.woff2"
    std::string_view served;  // served path, e.g. "fonts/Tektur-700-0123456789abcdef.woff2"
};

// The address every served file lives under; the page itself is this address.
inline constexpr std::string_view kAppOrigin = "app://local/";

// All declared files, in declaration order (generated at build time).
std::span<const AssetEntry> asset_entries();

// The served URL of a declared file; absent for a path that is not declared.
std::optional<std::string> asset_url(std::string_view path);

// The declared entry that a served path names; absent for anything else.
std::optional<AssetEntry> entry_for_served(std::string_view served);

}  // namespace plinthora::shell
