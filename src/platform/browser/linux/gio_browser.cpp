// The default browser through GIO's URI handler lookup.
#include "platform/browser/browser.hpp"

#include <gio/gio.h>

namespace plinthora::platform::browser {

bool open_default(const std::string& uri) {
    if (uri.empty()) return false;
    GError* error = nullptr;
    const gboolean launched = g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error);
    // The error can carry the address, which holds the sign-in state: never shown.
    if (error != nullptr) g_error_free(error);
    return launched != FALSE;
}

}  // namespace plinthora::platform::browser
