// Display texts and image references made from names: champion initials, champion portraits and
// role icons.
#pragma once

#include "platform/build_settings/build_settings.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plinthora::format {

// Up to three upper-case letters for a name: the first two characters of a one-word name, else
// the first character of each word ("Miss Fortune" gives "MF", "ßa" gives "SSA").
std::string initials(std::string_view name);

// The square portrait of `champion` at the champion-image service of `settings`; empty for the
// empty champion and for "." and "..". The champion text is one path segment: every byte outside
// the unreserved set (letters, digits, "-", ".", "_", "~") is percent-encoded, case kept.
std::string champion_icon_url(std::string_view champion, const platform::BuildSettings& settings);
// The same with the settings this binary was built with.
std::string champion_icon_url(std::string_view champion);

// One of the five shipped role icons.
enum class RoleIcon : std::uint8_t { Top, Jungle, Mid, Bot, Support };

// The icon of a backend lane text ("TOP" .. "SUPPORT", exact case); none for any other text.
std::optional<RoleIcon> role_icon(std::string_view role);

// The icon's path under the program's assets ("icons/roles/top.png"). Pages turn it into the
// served URL through the asset manifest; the helpers never build a URL of an asset themselves.
std::string_view role_icon_path(RoleIcon icon);

}  // namespace plinthora::format
