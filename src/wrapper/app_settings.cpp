// The root component's settings page: its properties from the current values, and its handlers.
#include "wrapper/app.hpp"

namespace plinthora::wrapper {

html::Node App::settings_page(bool shown) {
    (void)shown;
    return {};
}

}  // namespace plinthora::wrapper
