// The root component's stats page: its properties from the current values, and its handlers.
#include "wrapper/app.hpp"

namespace plinthora::wrapper {

html::Node App::stats_page(bool shown) {
    (void)shown;
    return {};
}

}  // namespace plinthora::wrapper
