/*
 * Fills the one BuildSettings of this binary from the PLINTHORA_ macros of
 * plinthora_build_settings.hpp on the first call to build_settings, and returns that same object
 * on every call.
 */
#include "platform/build_settings/build_settings.hpp"

#include "plinthora_build_settings.hpp"

namespace plinthora::platform {

const BuildSettings& build_settings() {
    // A function-local static is initialised once, thread-safely, so every caller may keep the
    // returned reference for the life of the program.
    static const BuildSettings settings{
        .backend_url = PLINTHORA_DEFAULT_BACKEND_URL,
        .twitch_id_origin = PLINTHORA_TWITCH_ID_ORIGIN,
        .twitch_api_origin = PLINTHORA_TWITCH_API_ORIGIN,
        .product_site = PLINTHORA_PRODUCT_SITE,
        .docs_site = PLINTHORA_DOCS_SITE,
        .champion_image_base = PLINTHORA_CHAMPION_IMAGE_BASE,
        .loopback_image_origin = PLINTHORA_LOOPBACK_IMAGE_ORIGIN,
        .twitch_client_id = PLINTHORA_TWITCH_CLIENT_ID,
        .twitch_status_host = PLINTHORA_TWITCH_STATUS_HOST,
        .product_status_host = PLINTHORA_PRODUCT_STATUS_HOST,
        .example_email = PLINTHORA_EXAMPLE_EMAIL,
        .installation_name = PLINTHORA_INSTALLATION_NAME,
    };
    return settings;
}

}  // namespace plinthora::platform
