// Serializes an element tree to HTML. Escaping is by construction: text and attribute values
// come out as inert text whatever they hold (markup characters and quotes as character
// references, U+2028/U+2029 as references, invalid UTF-8 and NUL as U+FFFD). Void elements
// (input, img, link, meta, br, ...) have no end tag and no children; boolean attributes have no
// value. Pure function; thread-safe.
#pragma once

#include "html/node.hpp"

#include <string>
#include <string_view>

namespace plinthora::html {

std::string serialize(const Node& node);
void serialize_to(std::string& out, const Node& node);

// The escaping used for text and attribute values, for callers that build markup of their own.
void append_escaped(std::string& out, std::string_view text);
// A valid UTF-8 copy of text: every invalid sequence becomes U+FFFD.
std::string valid_utf8(std::string_view text);

bool is_void_element(std::string_view tag);
// A name the serializer accepts for a tag or an attribute.
bool is_safe_name(std::string_view name);

}  // namespace plinthora::html
