#include "platform/http/send.hpp"

#include "reactive/awaitables.hpp"

#include <memory>

namespace plinthora::platform::http {

reactive::Task<Outcome> send(Request request) {
    // Named, not temporaries inside the co_await expression: g++ 12 mishandles those.
    auto shared = std::make_shared<const Request>(std::move(request));
    auto job = [shared]() -> Outcome { return perform(*shared); };
    auto awaiter = reactive::on_worker(std::move(job));
    Outcome outcome = co_await awaiter;
    co_return outcome;
}

}  // namespace plinthora::platform::http
