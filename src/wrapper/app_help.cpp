// The root component's help page: its properties from the current values, and its handlers.
#include "wrapper/app.hpp"

namespace plinthora::wrapper {

html::Node App::help_page(bool shown) {
    (void)shown;
    return {};
}

}  // namespace plinthora::wrapper
