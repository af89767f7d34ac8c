// The program's window as it starts: the window settings, then the background colour, then the
// head text that hides the page until it is styled.
#pragma once

#include "shell/window.hpp"

namespace plinthora::wrapper {

// The assets come from the folder beside the program (asset_dir left empty).
shell::LaunchSettings launch_settings();

}  // namespace plinthora::wrapper
