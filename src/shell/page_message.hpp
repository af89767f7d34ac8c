// The bridge's two envelopes: events coming from the page, and commits going to it. Both are
// JSON data; nothing the page sends is ever run as code.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plinthora::shell {

enum class EventType : std::uint8_t { Click, MouseDown, Input };

// {"kind":"event","id":<number>,"type":"click"|"mousedown"|"input","value":"<text>"}
struct PageEvent {
    std::uint64_t id = 0;
    EventType type = EventType::Click;
    std::string value;

    bool operator==(const PageEvent&) const = default;
};

// Reads one message from the page; absent for anything that is not a well-formed event.
std::optional<PageEvent> parse_page_event(std::string_view json);

// The script that hands one commit to the page: the head part after the start-up head, and the
// whole body, as one JSON value. Text that is not valid UTF-8 is replaced, never passed on.
std::string commit_script(std::string_view head_markup, std::string_view body_markup);

}  // namespace plinthora::shell
