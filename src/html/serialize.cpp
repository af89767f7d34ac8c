/*
 * Turns a node tree into HTML text by recursive descent. serialize_node dispatches on fragments,
 * elements, text and SVG markup, and serialize_element writes a start tag with its filtered
 * attributes, then the children, then an end tag. A flag set by a style element travels down to
 * its children and switches them to text-only output with CSS escaping; all other text and
 * attribute values go through append_escaped. Every piece of text passes through
 * for_each_character, which decodes UTF-8 once and hands each character's code point and bytes to
 * the escaper. Output is only appended to the caller's string, never cleared.
 */
#include "html/serialize.hpp"

#include "platform/unicode/unicode.hpp"

#include <array>
#include <cstdint>

namespace plinthora::html {

namespace {

// The UTF-8 bytes of U+FFFD, written in place of NUL and of each byte at which decoding fails.
constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD

// Calls emit(code point, its bytes) for each character of text; an invalid sequence gives
// U+FFFD, one byte at a time.
template <class Emit>
void for_each_character(std::string_view text, Emit&& emit) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto decoded = platform::unicode::decode_at(text, i);
        // A failed decode advances by exactly one byte, so each bad byte gets its own U+FFFD and
        // the next byte is tried as a fresh start; two stray continuation bytes give two
        // replacement characters.
        if (!decoded.valid) {
            emit(0xFFFDu, replacement);
            ++i;
        } else {
            emit(static_cast<std::uint32_t>(decoded.code_point), text.substr(i, decoded.length));
            i += decoded.length;
        }
    }
}

// Escapes text for a style element's body, where character references are not decoded: only
// `<` could end the element, and CSS reads the escape `\3C ` as that character.
void append_style_text(std::string& out, std::string_view text) {
    for_each_character(text, [&out](std::uint32_t code_point, std::string_view bytes) {
        // NUL becomes U+FFFD here too, and every other character, '&' and '>' included, is copied
        // unchanged.
        if (code_point == '<') {
            out += "\\3C ";
        } else if (code_point == 0) {
            out += replacement;
        } else {
            out += bytes;
        }
    });
}

// Only the exact spellings "style" and "STYLE" switch the children to style text.
bool is_raw_text_element(std::string_view tag) {
    return tag == "style" || tag == "STYLE";
}

// Declared ahead because serialize_element and serialize_node call each other.
void serialize_node(std::string& out, const Node& node, bool in_style);

// Whether the first character the element's content serializes to is a line feed.
bool starts_with_line_feed(const Node& node) {
    // Empty text nodes and empty fragments are skipped. The first non-empty text decides, a
    // non-empty fragment decides by its own recursive result, and any other kind (element, SVG)
    // means no. Example: [Text "", Fragment[Text "\nx"]] gives true.
    for (const auto& child : node.children()) {
        switch (child.kind()) {
            case Node::Kind::Text:
                if (child.text_value().empty()) continue;
                return child.text_value().front() == '\n';
            case Node::Kind::Fragment:
                if (child.children().empty()) continue;
                return starts_with_line_feed(child);
            default:
                return false;
        }
    }
    return false;
}

void serialize_element(std::string& out, const Node& node) {
    const std::string& tag = node.tag();
    // A tag that fails is_safe_name drops the whole element, children included, and nothing is
    // written.
    if (!is_safe_name(tag)) return;
    out += '<';
    out += tag;
    for (const auto& attribute : node.attributes()) {
        // An attribute with a rejected name is skipped on its own; the element is still written.
        if (!is_safe_name(attribute.name)) continue;
        // Names beginning with "on" in any letter case, such as onclick or ONLOAD, are left out
        // along with their values.
        const bool inline_handler = attribute.name.size() >= 2 &&
                                    (attribute.name[0] == 'o' || attribute.name[0] == 'O') &&
                                    (attribute.name[1] == 'n' || attribute.name[1] == 'N');
        if (inline_handler) continue;
        out += ' ';
        out += attribute.name;
        // An attribute without a value is written as its bare name, e.g. disabled. Values are
        // always double-quoted, and append_escaped turns '"' into &quot; so a value cannot end the
        // quote.
        if (attribute.value) {
            out += "=\"";
            append_escaped(out, *attribute.value);
            out += '"';
        }
    }
    out += '>';
    // Void elements get only the start tag; their children, if any, and an end tag are not
    // written.
    if (is_void_element(tag)) return;
    const bool style = is_raw_text_element(tag);
    // The parser drops one line feed right after these start tags; keep a leading one.
    if ((tag == "textarea" || tag == "pre" || tag == "listing") && starts_with_line_feed(node)) {
        // This extra line feed is the one the parser drops, so content starting with "\nx" reads
        // back as "\nx". Only the lowercase tag spellings are matched.
        out += '\n';
    }
    // The style flag comes from this element alone; serialize_element is only reached when the
    // enclosing in_style is false.
    for (const auto& child : node.children()) serialize_node(out, child, style);
    out += "</";
    out += tag;
    out += '>';
}

void serialize_node(std::string& out, const Node& node, bool in_style) {
    switch (node.kind()) {
        case Node::Kind::Fragment:
            // A fragment adds no markup and passes the current in_style to its children.
            for (const auto& child : node.children()) serialize_node(out, child, in_style);
            break;
        case Node::Kind::Element:
            // A style body holds text only.
            if (!in_style) serialize_element(out, node);
            break;
        case Node::Kind::Text:
            if (in_style) {
                append_style_text(out, node.text_value());
            } else {
                append_escaped(out, node.text_value());
            }
            break;
        case Node::Kind::Svg:
            // Inside a style body SVG is dropped; elsewhere its markup is appended as it stands,
            // with no escaping.
            if (!in_style) out += node.svg_markup();
            break;
    }
}

}  // namespace

// Linear search over the thirteen names with exact comparison, so case matters: "BR" is not void.
bool is_void_element(std::string_view tag) {
    static constexpr std::array<std::string_view, 13> void_elements = {
        "area",  "base", "br",   "col",    "embed", "hr", "img",
        "input", "link", "meta", "source", "track", "wbr"};
    for (const auto name : void_elements) {
        if (name == tag) return true;
    }
    return false;
}

// The name must be non-empty, contain only ASCII letters, digits, '-', '_' and ':', and start with
// a letter. "data-x" passes; "1a", "x y" and "" fail.
bool is_safe_name(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '-' && c != '_' && c != ':') return false;
    }
    const char first = name.front();
    return (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
}

// Copies text with each byte at which decoding fails replaced by U+FFFD; reserving the input size
// covers the all-valid case.
std::string valid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for_each_character(text, [&out](std::uint32_t, std::string_view bytes) { out += bytes; });
    return out;
}

void append_escaped(std::string& out, std::string_view text) {
    for_each_character(text, [&out](std::uint32_t code_point, std::string_view bytes) {
        // Both quote kinds are escaped, so the result fits inside either kind of quoted attribute
        // as well as in text. U+2028 and U+2029 go out as numeric references, NUL as U+FFFD.
        switch (code_point) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case 0:
                out += replacement;
                break;
            case 0x2028:
                out += "&#x2028;";
                break;
            case 0x2029:
                out += "&#x2029;";
                break;
            default:
                out += bytes;
        }
    });
}

// Appends without clearing out, so several trees can share one buffer; the root starts outside any
// style body.
void serialize_to(std::string& out, const Node& node) {
    serialize_node(out, node, false);
}

std::string serialize(const Node& node) {
    std::string out;
    serialize_to(out, node);
    return out;
}

}  // namespace plinthora::html
