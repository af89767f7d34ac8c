/*
 * Describes the window as it opens: a fixed 600 by 700 window with no resizing or system
 * decorations, titled and given the built-in icon. It sets a near-black background and the styling
 * head text, leaves the asset folder empty and takes the image origin from the build settings.
 */
#include "wrapper/launch_settings.hpp"

#include "assets/window_icon.hpp"
#include "fouc/fouc.hpp"
#include "platform/build_settings/build_settings.hpp"

#include <string>

namespace plinthora::wrapper {

shell::LaunchSettings launch_settings() {
    return shell::LaunchSettings{
        .window =
            shell::WindowSettings{
                .title = "Plinthora",
                .icon = shell::icon_from_rgba(assets::window_icon_pixels(), assets::kWindowIconSize,
                                              assets::kWindowIconSize),
                .width = 600,
                .height = 700,
                .resizable = false,
                .decorations = false,
            },
        .background = shell::Rgba{5, 5, 5, 255},
        .head = std::string(fouc::FOUC_STYLE),
        .asset_dir = {},
        .image_origin = platform::build_settings().loopback_image_origin,
    };
}

}  // namespace plinthora::wrapper
