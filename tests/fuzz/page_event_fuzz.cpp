// The page's event envelope on any message: never a crash, an event only from a well-formed
// envelope, and one that survives being written again and read back. The commit envelope going
// the other way is plain ASCII whatever the markup holds.
#include "shell/page_message.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using plinthora::shell::EventType;
using plinthora::shell::PageEvent;

std::string_view type_name(EventType type) {
    switch (type) {
        case EventType::Click:
            return "click";
        case EventType::MouseDown:
            return "mousedown";
        case EventType::Input:
            return "input";
    }
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view message(reinterpret_cast<const char*>(data), size);
    if (const auto event = plinthora::shell::parse_page_event(message)) {
        if (!nlohmann::json::accept(message)) std::abort();
        const nlohmann::json again = {{"kind", "event"},
                                      {"id", event->id},
                                      {"type", type_name(event->type)},
                                      {"value", event->value}};
        // Throws (and so fails) when the value is not valid UTF-8.
        if (plinthora::shell::parse_page_event(again.dump()) != event) std::abort();
    }

    const std::size_t half = message.size() / 2;
    const std::string script =
        plinthora::shell::commit_script(message.substr(0, half), message.substr(half));
    for (const char c : script) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\0' || c == '\n' || c == '\r') {
            std::abort();
        }
    }
    constexpr std::string_view prefix = "window.__shellBridge.receive(";
    if (!script.starts_with(prefix) || !script.ends_with(");")) std::abort();
    const auto envelope = nlohmann::json::parse(
        script.substr(prefix.size(), script.size() - prefix.size() - 2), nullptr, false);
    if (envelope.is_discarded() || envelope.size() != 3 || envelope.at("kind") != "commit") {
        std::abort();
    }
    return 0;
}
