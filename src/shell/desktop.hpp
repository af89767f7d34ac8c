// What the program may ask of its desktop window, without knowing the toolkit: scripts in the
// page and the window operations. Main thread only.
#pragma once

#include <string>

namespace plinthora::shell {

class Desktop {
public:
    virtual ~Desktop() = default;

    // Runs a script in the page once it has loaded; the outcome is not reported.
    virtual void evaluate_script(std::string script) = 0;
    // Starts an operating-system move of the window from the primary-button press the page is
    // handling; nothing while full-screen or without such a press.
    virtual void start_move() = 0;
    virtual void minimize() = 0;
    virtual void close() = 0;
    virtual bool is_fullscreen() const = 0;
};

}  // namespace plinthora::shell
