#include "reactive/http_send.hpp"

#include "reactive/awaitables.hpp"

#include <memory>

namespace plinthora::reactive {

Task<platform::http::Outcome> http_send(platform::http::Request request) {
    // Named, not temporaries inside the co_await expression: g++ 12 mishandles those.
    auto shared = std::make_shared<const platform::http::Request>(std::move(request));
    auto job = [shared]() -> platform::http::Outcome { return platform::http::perform(*shared); };
    auto awaiter = on_worker(std::move(job));
    platform::http::Outcome outcome = co_await awaiter;
    co_return outcome;
}

}  // namespace plinthora::reactive
