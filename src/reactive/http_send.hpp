// The task side of the HTTP client: the request runs on the runtime's worker pool and the
// awaiting task resumes on the main thread with the outcome.
#pragma once

#include "platform/http/http.hpp"
#include "reactive/task.hpp"

namespace plinthora::reactive {

// Main thread only. Without a live runtime the request runs on the calling thread.
Task<platform::http::Outcome> http_send(platform::http::Request request);

}  // namespace plinthora::reactive
