#include "ebs_client/ebs_client.hpp"

#include "platform/build_settings/build_settings.hpp"
#include "platform/env/env.hpp"

namespace plinthora::ebs_client {

bool needs_full_sign_in(const EbsError& error) {
    const auto* api = std::get_if<Api>(&error);
    return api != nullptr && (api->code == twitch_refresh_invalid || api->code == no_refresh_token);
}

std::int64_t now_ms() {
    const auto since_epoch = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return since_epoch.count() < 0 ? 0 : static_cast<std::int64_t>(since_epoch.count());
}

std::string backend_base_url() {
    if (auto value = platform::env::utf8_variable("PL_WORKER_URL")) return std::move(*value);
    return platform::build_settings().backend_url;
}

platform::http::Request BackendClient::request(platform::http::Method method,
                                               std::string url) const {
    platform::http::Request request;
    request.method = method;
    request.url = std::move(url);
    request.timeout = timeout;
    return request;
}

EbsResult<BackendClient> backend_client() {
    return BackendClient{};
}

}  // namespace plinthora::ebs_client
