// A test hook, built only with -DPLINTHORA_PAGE_PROBE=ON and never into the shipped program:
// when PL_PAGE_PROBE names a Unix socket path, every connection to it sends one page expression
// (the whole stream up to its end) and gets back the expression's value as JSON, or the single
// character "!" when the page could not evaluate it. The end-to-end suite reads the page of the
// running program through it. Main thread only.
#pragma once

#include "shell/window.hpp"

#include <filesystem>
#include <memory>

namespace plinthora::shell {

class PageProbe {
public:
    // Listens at $PL_PAGE_PROBE; absent when the variable is unset or the socket cannot be made.
    static std::unique_ptr<PageProbe> from_environment(Window& window);
    ~PageProbe();
    PageProbe(const PageProbe&) = delete;
    PageProbe& operator=(const PageProbe&) = delete;

    struct Native;

private:
    explicit PageProbe(std::unique_ptr<Native> native);
    std::unique_ptr<Native> native_;
};

}  // namespace plinthora::shell
