// Program entry: configures the window and hands the root component to the UI shell.
#include "shell/launch.hpp"
#include "wrapper/app.hpp"
#include "wrapper/launch_settings.hpp"

#include <memory>

int main() {
    using namespace plinthora;
    shell::launch(wrapper::launch_settings(),
                  [](shell::Host host) { return std::make_unique<wrapper::App>(host.desktop); });
    return 0;
}
