// Queries over an element tree, for tests: find elements by tag, class or attribute, read their
// text content and their handler bindings. Searches are depth-first in document order and
// include the node itself. Pure functions; thread-safe.
#pragma once

#include "html/node.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::html {

std::vector<Node> find_all(const Node& root, const std::function<bool(const Node&)>& match);
std::optional<Node> find_first(const Node& root, const std::function<bool(const Node&)>& match);

std::vector<Node> find_by_tag(const Node& root, std::string_view tag);
// Elements whose class attribute holds this class among its space-separated classes.
std::vector<Node> find_by_class(const Node& root, std::string_view class_name);
// Elements that carry the attribute (with this value, when given).
std::vector<Node> find_by_attribute(const Node& root, std::string_view name,
                                    std::optional<std::string_view> value = std::nullopt);

bool has_class(const Node& node, std::string_view class_name);
// The concatenated text of the node and its descendants (constant SVG markup excluded).
std::string text_content(const Node& node);
// The handler id bound to the event on this element, if any.
std::optional<HandlerId> handler_id(const Node& node, Event event);
// Whether the page stops the event at this element.
bool stops(const Node& node, Event event);

}  // namespace plinthora::html
