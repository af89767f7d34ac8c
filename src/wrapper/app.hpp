// The root component: the document head, then the app frame with the title bar's place and the
// screen's place, the same on every render.
#pragma once

#include "html/node.hpp"
#include "shell/desktop.hpp"

namespace plinthora::wrapper {

class App {
public:
    explicit App(shell::Desktop& desktop) : desktop_(desktop) {}

    html::Node render();

private:
    shell::Desktop& desktop_;
};

}  // namespace plinthora::wrapper
