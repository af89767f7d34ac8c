// The callback query reader on any request target: never a crash, values always valid UTF-8,
// and success only with the expected state.
#include "oauth/callback_query.hpp"
#include "platform/env/env.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check_utf8(const std::optional<std::string>& value) {
    if (value && !plinthora::platform::env::is_valid_utf8(*value)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view target(reinterpret_cast<const char*>(data), size);
    const plinthora::oauth::CallbackQuery query = plinthora::oauth::parse_callback_query(target);
    check_utf8(query.code);
    check_utf8(query.state);
    check_utf8(query.error);
    static const std::string expected = "0123456789abcdef0123456789abcdef";
    const plinthora::oauth::CallbackResult result =
        plinthora::oauth::decide_callback(query, expected);
    if (result.succeeded() && (query.state != expected || query.error || !query.code)) {
        std::abort();
    }
    if (!plinthora::oauth::decide_callback(query, "").code.has_value()) return 0;
    std::abort();
}
