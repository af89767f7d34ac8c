/*
 * Implements immutable tree nodes held through a shared pointer to const Data, so copies share the
 * same tree. Element builders collect a tag, attributes and children, which a Node constructor
 * moves into fresh Data. Accessors read the shared Data and fall back to static empty values where
 * a kind has no attributes or text. Equality first checks identity of the shared Data, then
 * compares contents recursively. Event names double as parts of the handler and stop attribute
 * names.
 */
#include "html/node.hpp"

#include <variant>

namespace plinthora::html {

// Each kind fills only its own fields; svg views compile-time constant markup, as Svg can only be
// built from a constant array.
struct Node::Data {
    Kind kind = Kind::Fragment;
    std::string tag;   // elements
    std::string text;  // text nodes
    std::string_view svg;
    std::vector<Attribute> attributes;
    std::vector<Node> children;
};

namespace {

// Static empties let the accessors return references for kinds that carry no attributes or text.
const std::vector<Attribute> no_attributes;
const std::string no_text;

}  // namespace

std::string_view event_name(Event event) {
    switch (event) {
        case Event::Click:
            return "click";
        case Event::MouseDown:
            return "mousedown";
        case Event::Input:
            return "input";
    }
    // Reached only for an Event value outside the three named ones, which maps to "click".
    return "click";
}

std::optional<Event> parse_event(std::string_view name) {
    for (const Event event : {Event::Click, Event::MouseDown, Event::Input}) {
        // Exact, case-sensitive match; e.g. "Click" or "keydown" gives none.
        if (event_name(event) == name) return event;
    }
    return std::nullopt;
}

std::string handler_attribute(Event event) {
    return "data-pl-" + std::string(event_name(event));
}

std::string stop_attribute(Event event) {
    return "data-pl-stop-" + std::string(event_name(event));
}

Node::Node() : data_(std::make_shared<const Data>()) {}

Node::Node(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

Node::Node(Element element) {
    auto data = std::make_shared<Data>();
    data->kind = Kind::Element;
    data->tag = std::move(element.tag_);
    data->attributes = std::move(element.attributes_);
    data->children = std::move(element.children_);
    data_ = std::move(data);
}

Node::Node(Svg svg) {
    auto data = std::make_shared<Data>();
    data->kind = Kind::Svg;
    data->svg = svg.markup();
    data_ = std::move(data);
}

Node Node::text(std::string_view text) {
    auto data = std::make_shared<Data>();
    data->kind = Kind::Text;
    data->text = std::string(text);
    // Converted to a pointer to const, so no Node can change the Data once built.
    return Node(std::shared_ptr<const Data>(std::move(data)));
}

Node Node::fragment(std::vector<Node> children) {
    auto data = std::make_shared<Data>();
    data->children = std::move(children);
    return Node(std::shared_ptr<const Data>(std::move(data)));
}

Node::Kind Node::kind() const {
    return data_->kind;
}
const std::string& Node::tag() const {
    return data_->tag;
}
const std::vector<Attribute>& Node::attributes() const {
    // Non-elements report no attributes even though their Data field exists.
    return data_->kind == Kind::Element ? data_->attributes : no_attributes;
}
const std::vector<Node>& Node::children() const {
    return data_->children;
}
const std::string& Node::text_value() const {
    return data_->kind == Kind::Text ? data_->text : no_text;
}
std::string_view Node::svg_markup() const {
    return data_->svg;
}

std::optional<std::string> Node::attribute(std::string_view name) const {
    for (const auto& attribute : attributes()) {
        // The first attribute with that name wins, so a second cls() call is never seen here; a
        // boolean attribute reads as "".
        if (attribute.name == name) return attribute.value.value_or(std::string());
    }
    return std::nullopt;
}

bool Node::has_attribute(std::string_view name) const {
    return attribute(name).has_value();
}

Element::Element(std::string_view tag) : tag_(tag) {}

Element& Element::attr(std::string_view name, std::string_view value) & {
    attributes_.push_back(Attribute{std::string(name), std::string(value)});
    return *this;
}

Element& Element::flag(std::string_view name, bool on) & {
    if (on) attributes_.push_back(Attribute{std::string(name), std::nullopt});
    return *this;
}

Element& Element::on(Event event, HandlerId id) & {
    // Id 0 adds no attribute, so a node built with the empty handler has no binding to find.
    if (id != 0) attributes_.push_back(Attribute{handler_attribute(event), std::to_string(id)});
    return *this;
}

Element& Element::stop(Event event) & {
    attributes_.push_back(Attribute{stop_attribute(event), std::nullopt});
    return *this;
}

Element& Element::child(Node node) & {
    children_.push_back(std::move(node));
    return *this;
}

Element& Element::children(std::vector<Node> nodes) & {
    for (auto& node : nodes) children_.push_back(std::move(node));
    return *this;
}

bool operator==(const Node& a, const Node& b) {
    // The same shared Data is equal without a walk, which makes comparing an unchanged memoized
    // subtree cheap.
    if (a.data_ == b.data_) return true;
    const Node::Data& x = *a.data_;
    const Node::Data& y = *b.data_;
    return x.kind == y.kind && x.tag == y.tag && x.text == y.text && x.svg == y.svg &&
           x.attributes == y.attributes && x.children == y.children;
}

}  // namespace plinthora::html
