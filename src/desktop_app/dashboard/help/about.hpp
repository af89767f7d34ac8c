// The Help page's About card: fixed facts of the program and the buttons that open the dialogs.
#pragma once

#include "desktop_app/dashboard/help/layout.hpp"
#include "html/node.hpp"

#include <string>
#include <string_view>

namespace plinthora::desktop_app::dashboard::help {

// The same in every language.
inline constexpr std::string_view about_version = "0.1.0-alpha";
inline constexpr std::string_view about_build_date = "2026.06.11";
inline constexpr std::string_view about_studio = "Orlund Systems";

// The date, then the platform and processor this binary was built for: "2026.06.11 · Linux · x64".
std::string about_build();

// One fact: its label and its value.
html::Node about_row(std::string_view label, std::string_view value);

html::Node About(const HelpLayoutProps& props);

}  // namespace plinthora::desktop_app::dashboard::help
