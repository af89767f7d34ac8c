// The root component's live_match page: its properties from the current values, and its handlers.
#include "wrapper/app.hpp"

namespace plinthora::wrapper {

html::Node App::live_match_page(bool shown) {
    (void)shown;
    return {};
}

}  // namespace plinthora::wrapper
