// Hostile replies and published texts: the backend's error body, the ingest secret as stored,
// and the published version never crash their readers.
#include "ebs_client/ebs_client.hpp"
#include "hooks/live_match/ingest.hpp"
#include "updater/updater.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Each reader gets the same raw text. Only a crash or a broken promise traps.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plinthora;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    platform::http::Response reply;
    reply.status = 401;
    reply.body = std::string(text);
    // Whatever the body says, an error read as HTTP must keep the reply's status of 401.
    const ebs_client::EbsError error = ebs_client::read_error_response(reply);
    if (const auto* http = std::get_if<ebs_client::Http>(&error); http && http->status != 401) {
        __builtin_trap();
    }
    // Only not crashing matters; the result is dropped.
    static_cast<void>(ebs_client::needs_full_sign_in(error));

    static_cast<void>(hooks::live_match::parse_resolve_summary(text));
    // Any signature that is made has 64 characters.
    const auto signature = hooks::live_match::sign_ingest_body(text, "1", "{}");
    if (signature && signature->size() != 64) __builtin_trap();

    static_cast<void>(updater::is_newer_version(text));
    // Walks every part so that each value produced is touched.
    for (const std::uint64_t part : updater::parse_version(text)) static_cast<void>(part);
    return 0;
}
