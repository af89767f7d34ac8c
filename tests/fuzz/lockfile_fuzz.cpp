// The lockfile reader on any text: never a crash, and a connection only from five or more parts.
#include "lcu/lockfile.hpp"
#include "platform/unicode/unicode.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto connection = plinthora::lcu::parse_lockfile(text);
    if (connection) {
        const std::string_view trimmed = plinthora::platform::unicode::trim_white_space(text);
        std::size_t colons = 0;
        for (const char c : trimmed) colons += c == ':';
        if (colons < 4) std::abort();
        if (connection->password.find(':') != std::string::npos) std::abort();
        if (trimmed.find(connection->password) == std::string_view::npos) std::abort();
    }
    return 0;
}
