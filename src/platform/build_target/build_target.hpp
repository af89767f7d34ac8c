// The platform and processor this binary was compiled for, decided by the compiler's target
// macros, so every build names its own.
#pragma once

#include <string>
#include <string_view>

namespace plinthora::platform {

#if defined(_WIN32)
inline constexpr std::string_view target_platform = "Windows";
#elif defined(__linux__)
inline constexpr std::string_view target_platform = "Linux";
#else
#error "name this platform"
#endif

#if defined(__x86_64__) || defined(_M_X64)
inline constexpr std::string_view target_processor = "x64";
#elif defined(__aarch64__) || defined(_M_ARM64)
inline constexpr std::string_view target_processor = "arm64";
#else
#error "name this processor"
#endif

// "Linux · x64": the platform, a blank, "·", a blank and the processor.
inline std::string build_target_text() {
    return std::string(target_platform) + " · " + std::string(target_processor);
}

}  // namespace plinthora::platform
