/*
 * Searches a node tree depth-first in document order and reads text and event bindings off
 * elements. One recursive collector serves both find_all and find_first, which stops after the
 * first element that matches. Only elements are tested, while fragments and text are passed
 * through, and the tag, class and attribute searches are predicates handed to find_all. Handler
 * ids are parsed from the decimal attribute value written by Element::on.
 */
#include "html/query.hpp"

#include <charconv>

namespace plinthora::html {

namespace {

void collect(const Node& node, const std::function<bool(const Node&)>& match,
             std::vector<Node>& out, bool first_only) {
    // Once find_first has its match, this return skips every remaining sibling and subtree.
    if (first_only && !out.empty()) return;
    if (node.is_element() && match(node)) {
        out.push_back(node);
        // In first-only mode the match's own children are not searched.
        if (first_only) return;
    }
    for (const auto& child : node.children()) collect(child, match, out, first_only);
}

}  // namespace

std::vector<Node> find_all(const Node& root, const std::function<bool(const Node&)>& match) {
    std::vector<Node> out;
    collect(root, match, out, false);
    return out;
}

std::optional<Node> find_first(const Node& root, const std::function<bool(const Node&)>& match) {
    std::vector<Node> out;
    collect(root, match, out, true);
    if (out.empty()) return std::nullopt;
    return out.front();
}

std::vector<Node> find_by_tag(const Node& root, std::string_view tag) {
    return find_all(root, [tag](const Node& node) { return node.tag() == tag; });
}

std::vector<Node> find_by_class(const Node& root, std::string_view class_name) {
    return find_all(root, [class_name](const Node& node) { return has_class(node, class_name); });
}

std::vector<Node> find_by_attribute(const Node& root, std::string_view name,
                                    std::optional<std::string_view> value) {
    return find_all(root, [name, value](const Node& node) {
        const auto found = node.attribute(name);
        // A boolean attribute reads as "", so asking for value "" also matches it.
        return found && (!value || *found == *value);
    });
}

bool has_class(const Node& node, std::string_view class_name) {
    const auto classes = node.attribute("class");
    // An empty class name never matches, even though repeated spaces split the list into empty
    // tokens.
    if (!classes || class_name.empty()) return false;
    std::string_view rest = *classes;
    while (!rest.empty()) {
        // Splits on HTML whitespace; e.g. "btn  primary" yields "btn", "" and "primary".
        const auto space = rest.find_first_of(" \t\n\f\r");
        const auto token = rest.substr(0, space);
        if (token == class_name) return true;
        if (space == std::string_view::npos) break;
        rest.remove_prefix(space + 1);
    }
    return false;
}

std::string text_content(const Node& node) {
    if (node.is_text()) return node.text_value();
    std::string out;
    // Svg nodes have no children and are not text, so their markup adds nothing.
    for (const auto& child : node.children()) out += text_content(child);
    return out;
}

std::optional<HandlerId> handler_id(const Node& node, Event event) {
    const auto value = node.attribute(handler_attribute(event));
    if (!value) return std::nullopt;
    HandlerId id = 0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), id);
    // The whole value must be a decimal number in range; "12x", an empty value and an overflowing
    // value all give none.
    if (error != std::errc() || end != value->data() + value->size()) return std::nullopt;
    return id;
}

bool stops(const Node& node, Event event) {
    return node.has_attribute(stop_attribute(event));
}

}  // namespace plinthora::html
