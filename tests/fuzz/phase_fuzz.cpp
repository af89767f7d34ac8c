// The gameflow phase reader on any body: never a crash, and blanks around the body never matter.
#include "lcu/phase.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const auto phase = plinthora::lcu::parse_gameflow_phase(body);
    if (plinthora::lcu::parse_gameflow_phase(" \t" + body + "\r\n") != phase) std::abort();
    return 0;
}
