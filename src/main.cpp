// Program entry: configures the window and hands the root component to the UI shell.
#include "shell/launch.hpp"
#include "wrapper/app.hpp"
#include "wrapper/launch_settings.hpp"

#include <memory>

int main() {
    using namespace plinthora;
    const bool shown = shell::launch(wrapper::launch_settings(), [](shell::Host host) {
        return std::make_unique<wrapper::App>(
            wrapper::AppDeps{host.desktop, wrapper::system_services(host.clock)});
    });
    // Without a display there is no window: say so to whatever started the program.
    return shown ? 0 : 1;
}
