// The element tree that components return: elements (tag, attributes in order, children), text,
// handler references, and compile-time constant SVG markup. Nodes are immutable and cheap to
// copy (shared); build elements with html::Element and convert them to Node.
//
// Text and attribute values hold any text, hostile included: the serializer escapes them, so no
// value can produce markup. The only markup that passes through is Svg, which can only be made
// from a compile-time constant.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plinthora::html {

using HandlerId = std::uint64_t;

// The page events that reach native handlers.
enum class Event { Click, MouseDown, Input };

// "click", "mousedown", "input" (the names the page bridge uses).
std::string_view event_name(Event event);
std::optional<Event> parse_event(std::string_view name);

// The attribute that binds an event to a handler id (`data-pl-click="<id>"`), and the one that
// makes the page stop an event at an element (`data-pl-stop-click`).
std::string handler_attribute(Event event);
std::string stop_attribute(Event event);

// Compile-time constant SVG markup, serialized verbatim.
class Svg {
public:
    template <std::size_t N>
    consteval explicit Svg(const char (&markup)[N]) : markup_(markup, N - 1) {}
    std::string_view markup() const { return markup_; }

private:
    std::string_view markup_;
};

struct Attribute {
    std::string name;
    std::optional<std::string> value;  // none: a boolean attribute that is present (`disabled`)

    bool operator==(const Attribute&) const = default;
};

class Element;

class Node {
public:
    enum class Kind { Fragment, Element, Text, Svg };

    Node();                 // an empty fragment: renders nothing
    Node(Element element);  // NOLINT(google-explicit-constructor): elements are nodes
    Node(Svg svg);          // NOLINT(google-explicit-constructor): so is constant markup
    static Node text(std::string_view text);
    static Node fragment(std::vector<Node> children);

    Kind kind() const;
    bool is_element() const { return kind() == Kind::Element; }
    bool is_text() const { return kind() == Kind::Text; }

    // Elements: tag and attributes (in order); elements and fragments: children.
    const std::string& tag() const;
    const std::vector<Attribute>& attributes() const;
    const std::vector<Node>& children() const;
    // Text nodes: the text; Svg: the markup.
    const std::string& text_value() const;
    std::string_view svg_markup() const;

    // The value of the attribute (empty for a boolean one); none when absent.
    std::optional<std::string> attribute(std::string_view name) const;
    bool has_attribute(std::string_view name) const;

    // Trees compare by content; a tree is equal to itself at once (a memoized child hands back
    // the same tree while it does not render again).
    friend bool operator==(const Node& a, const Node& b);

private:
    struct Data;
    explicit Node(std::shared_ptr<const Data> data);
    std::shared_ptr<const Data> data_;
};

// A builder of one element. Chain on a temporary or on a named builder:
//   html::Element("button").cls("btn").flag("disabled", busy).on(Event::Click, id).text(label)
// Tag and attribute names are the code's own constants: a name with characters outside
// [A-Za-z0-9_:-], and an inline event attribute (on...), are not serialized.
class Element {
public:
    explicit Element(std::string_view tag);

    Element& attr(std::string_view name, std::string_view value) &;
    Element&& attr(std::string_view name, std::string_view value) && {
        return std::move(attr(name, value));
    }
    Element& cls(std::string_view classes) & { return attr("class", classes); }
    Element&& cls(std::string_view classes) && { return std::move(attr("class", classes)); }
    // A boolean attribute, present only while on.
    Element& flag(std::string_view name, bool on = true) &;
    Element&& flag(std::string_view name, bool on = true) && { return std::move(flag(name, on)); }
    // Binds the event to a handler (id 0, the empty handler, binds nothing).
    Element& on(Event event, HandlerId id) &;
    Element&& on(Event event, HandlerId id) && { return std::move(on(event, id)); }
    // Makes the page stop the event at this element.
    Element& stop(Event event) &;
    Element&& stop(Event event) && { return std::move(stop(event)); }

    Element& child(Node node) &;
    Element&& child(Node node) && { return std::move(child(std::move(node))); }
    Element& children(std::vector<Node> nodes) &;
    Element&& children(std::vector<Node> nodes) && { return std::move(children(std::move(nodes))); }
    Element& text(std::string_view text) & { return child(Node::text(text)); }
    Element&& text(std::string_view text) && { return std::move(child(Node::text(text))); }

private:
    friend class Node;
    std::string tag_;
    std::vector<Attribute> attributes_;
    std::vector<Node> children_;
};

}  // namespace plinthora::html
