// The system's default browser.
#pragma once

#include <string>

namespace plinthora::platform::browser {

// Hands the address to the desktop's default handler for its scheme, never through a shell.
// False when there is none or it could not be started. Main thread only.
bool open_default(const std::string& uri);

}  // namespace plinthora::platform::browser
