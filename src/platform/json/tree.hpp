// A parsed JSON text as a flat tree that keeps every member in input order, repeated keys
// included, so that a record reader can see what a map-based document would hide.
#pragma once

#include "platform/json/result.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::platform::json {

enum class Kind : std::uint8_t {
    Null,
    Boolean,
    Negative,  // a whole number below zero (int64)
    Unsigned,  // a whole number from zero up (uint64)
    Float,     // any number with a fraction or exponent, or too large for 64 bits
    String,
    Array,
    Object,
};

struct TextSpan {
    std::uint32_t offset;
    std::uint32_t length;
};

// Nodes are stored in document order (pre-order). A container's children follow it directly;
// `end` is the index just past its last descendant, so a whole subtree is skipped in one step.
struct Node {
    Kind kind = Kind::Null;
    bool boolean = false;
    std::uint32_t end = 0;
    std::uint32_t key_offset = 0;  // the decoded key when the node is an object member
    std::uint32_t key_length = 0;
    union {
        std::int64_t negative;
        std::uint64_t unsigned_value;
        double floating;
        TextSpan text;  // a String node's decoded text
    };

    Node() : unsigned_value(0) {}
};

class Document {
public:
    const std::vector<Node>& nodes() const { return nodes_; }
    const Node& node(std::uint32_t index) const { return nodes_[index]; }
    std::string_view key(const Node& node) const {
        return std::string_view(strings_).substr(node.key_offset, node.key_length);
    }
    std::string_view text(const Node& node) const {
        return std::string_view(strings_).substr(node.text.offset, node.text.length);
    }

private:
    friend class TreeBuilder;
    std::vector<Node> nodes_;
    std::string strings_;  // every decoded key and text, back to back
};

// Parses exactly one JSON value (white space around it allowed). Strings must be valid UTF-8
// and every escape must decode to a valid code point. Messages name a byte offset only, never
// the input's content.
ReadResult<Document> parse(std::string_view text);

}  // namespace plinthora::platform::json
