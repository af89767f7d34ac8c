// Program entry: configures the window and hands the root component to the UI shell.
#include "assets/window_icon.hpp"
#include "fouc/fouc.hpp"
#include "shell/launch.hpp"
#include "wrapper/app.hpp"

#include <memory>
#include <string>

int main() {
    using namespace plinthora;
    // The window, then its background, then the head text that hides the page until styled.
    const shell::LaunchSettings settings{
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
    };
    shell::launch(settings,
                  [](shell::Host host) { return std::make_unique<wrapper::App>(host.desktop); });
    return 0;
}
