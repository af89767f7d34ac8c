// Reading page events and writing commit envelopes.
#include "shell/page_message.hpp"

#include <nlohmann/json.hpp>

namespace plinthora::shell {
namespace {

// Names match the event types the bridge posts; any other name rejects the whole message.
std::optional<EventType> event_type(std::string_view name) {
    if (name == "click") return EventType::Click;
    if (name == "mousedown") return EventType::MouseDown;
    if (name == "input") return EventType::Input;
    return std::nullopt;
}

}  // namespace

// Parsing with exceptions off turns malformed text into a discarded value instead of a throw.
std::optional<PageEvent> parse_page_event(std::string_view json) {
    const auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        return std::nullopt;
    }
    const auto kind = doc.find("kind");
    const auto id = doc.find("id");
    const auto type = doc.find("type");
    const auto value = doc.find("value");
    // Every field is looked up before the checks; a missing kind or any kind other than the string
    // "event" rejects the message.
    if (kind == doc.end() || !kind->is_string() || kind->get<std::string>() != "event") {
        return std::nullopt;
    }
    // Ids arrive as JavaScript numbers: accept only whole, non-negative ones.
    if (id == doc.end() || !id->is_number_unsigned()) {
        // Example: 7 passes; -1 parses as a signed integer and 7.5 as a float, and both are
        // rejected.
        return std::nullopt;
    }
    // Both type and value must be strings; the bridge sends an empty value for clicks and
    // mouse-downs.
    if (type == doc.end() || !type->is_string() || value == doc.end() || !value->is_string()) {
        return std::nullopt;
    }
    const auto parsed_type = event_type(type->get<std::string>());
    if (!parsed_type) {
        return std::nullopt;
    }
    // Example: {"kind":"event","id":12,"type":"input","value":"ab"} gives PageEvent{12, Input,
    // "ab"}.
    return PageEvent{id->get<std::uint64_t>(), *parsed_type, value->get<std::string>()};
}

// The object's keys come out in sorted order, e.g.
// window.__shellBridge.receive({"body":"<p>x</p>","head":"","kind":"commit"}); bytes that are not
// valid UTF-8 become U+FFFD rather than throwing.
std::string commit_script(std::string_view head_markup, std::string_view body_markup) {
    nlohmann::json envelope = nlohmann::json::object();
    envelope["kind"] = "commit";
    envelope["head"] = std::string(head_markup);
    envelope["body"] = std::string(body_markup);
    // ASCII-only output: no raw line separators or invalid bytes reach the script text.
    return "window.__shellBridge.receive(" +
           envelope.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + ");";
}

}  // namespace plinthora::shell
