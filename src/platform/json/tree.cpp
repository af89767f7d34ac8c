/*
 * Builds a flat Document from JSON text: nlohmann's SAX parser drives TreeBuilder, which appends
 * one Node per value in document order. Each node carries the key pending when it was made, and an
 * end index one past its last descendant, so readers step from a child to its next sibling by
 * jumping to end. Decoded strings and keys share one buffer and are referenced by offset and
 * length, all capped at the uint32 range. parse refuses oversized texts and NUL bytes first, and
 * turns any parse failure or exception into a read error.
 */
#include "platform/json/tree.hpp"

#include <nlohmann/json.hpp>

#include <limits>
#include <new>

namespace plinthora::platform::json {

// nlohmann's SAX parser does the lexing (UTF-8 checks, escapes, number syntax, nesting without
// recursion); this handler only appends nodes.
class TreeBuilder {
public:
    using number_integer_t = std::int64_t;
    using number_unsigned_t = std::uint64_t;
    using number_float_t = double;
    using string_t = std::string;
    using binary_t = nlohmann::json::binary_t;

    TreeBuilder(Document& doc, std::size_t text_size) : doc_(doc) {
        // Decoded text is never longer than its source.
        doc_.strings_.reserve(text_size);
        // Only a first guess of one node per eight bytes; the vector still grows past it.
        doc_.nodes_.reserve(text_size / 8 + 1);
    }

    bool null() { return leaf(Kind::Null) != nullptr; }
    bool boolean(bool value) {
        Node* node = leaf(Kind::Boolean);
        if (node == nullptr) return false;
        node->boolean = value;
        return true;
    }
    bool number_integer(std::int64_t value) {
        // nlohmann reports non-negative whole numbers through number_unsigned; only "-0"
        // arrives here as zero.
        if (value >= 0) return number_unsigned(static_cast<std::uint64_t>(value));
        Node* node = leaf(Kind::Negative);
        if (node == nullptr) return false;
        node->negative = value;
        return true;
    }
    bool number_unsigned(std::uint64_t value) {
        Node* node = leaf(Kind::Unsigned);
        if (node == nullptr) return false;
        node->unsigned_value = value;
        return true;
    }
    bool number_float(double value, const std::string& /*text*/) {
        Node* node = leaf(Kind::Float);
        if (node == nullptr) return false;
        node->floating = value;
        return true;
    }
    bool string(std::string& value) {
        Node* node = leaf(Kind::String);
        if (node == nullptr) return false;
        return store(value, node->text.offset, node->text.length);
    }
    bool binary(binary_t& /*value*/) { return false; }  // never produced by the text parser
    bool start_object(std::size_t /*elements*/) { return open(Kind::Object); }
    // The key waits in key_offset_ and key_length_ until the next leaf or container takes it.
    bool key(std::string& value) { return store(value, key_offset_, key_length_); }
    bool end_object() { return close(); }
    bool start_array(std::size_t /*elements*/) { return open(Kind::Array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string& /*last_token*/,
                     const nlohmann::json::exception& /*error*/) {
        // The token and nlohmann's text would quote the input, which may hold a secret.
        message_ = "malformed JSON at byte " + std::to_string(position);
        return false;
    }

    const std::string& message() const { return message_; }

private:
    // Node indices, offsets and lengths are uint32, so no count or size may pass this.
    static constexpr std::size_t max_size = std::numeric_limits<std::uint32_t>::max();

    Node* leaf(Kind kind) {
        if (doc_.nodes_.size() >= max_size) {
            message_ = "JSON text too large";
            return nullptr;
        }
        Node& node = doc_.nodes_.emplace_back();
        node.kind = kind;
        node.key_offset = key_offset_;
        node.key_length = key_length_;
        // Clearing the pending key keeps array elements from inheriting a key from an earlier
        // member.
        key_offset_ = 0;
        key_length_ = 0;
        // A leaf spans only itself: the third node, at index 2, gets end 3. Containers get their
        // real end when they close.
        node.end = static_cast<std::uint32_t>(doc_.nodes_.size());
        return &node;
    }
    bool open(Kind kind) {
        if (leaf(kind) == nullptr) return false;
        // The container's own index is pushed so close can find it.
        open_.push_back(static_cast<std::uint32_t>(doc_.nodes_.size() - 1));
        return true;
    }
    bool close() {
        // Everything appended since open is a descendant: an object at 0 with two scalar members
        // at 1 and 2 gets end 3.
        doc_.nodes_[open_.back()].end = static_cast<std::uint32_t>(doc_.nodes_.size());
        open_.pop_back();
        return true;
    }
    bool store(const std::string& value, std::uint32_t& offset, std::uint32_t& length) {
        // Checked before appending, so offset and length both fit uint32.
        if (doc_.strings_.size() + value.size() > max_size) {
            message_ = "JSON text too large";
            return false;
        }
        offset = static_cast<std::uint32_t>(doc_.strings_.size());
        length = static_cast<std::uint32_t>(value.size());
        doc_.strings_ += value;
        return true;
    }

    Document& doc_;
    std::vector<std::uint32_t> open_;
    std::uint32_t key_offset_ = 0;
    std::uint32_t key_length_ = 0;
    std::string message_;
};

ReadResult<Document> parse(std::string_view text) {
    // Refusing sizes at or above the limit keeps every byte position within uint32.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
        return read_error("JSON text too large");
    }
    // nlohmann takes a NUL byte for the end of the input; in JSON text it is never valid.
    if (text.find('\0') != std::string_view::npos) return read_error("malformed JSON");
    try {
        Document doc;
        TreeBuilder builder(doc, text.size());
        const bool ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder,
                                                  nlohmann::json::input_format_t::json,
                                                  /*strict=*/true, /*ignore_comments=*/false);
        if (!ok) {
            // An empty message means nlohmann stopped without a handler report, so a plain
            // "malformed JSON" stands in.
            return read_error(builder.message().empty() ? "malformed JSON" : builder.message());
        }
        return doc;
    } catch (const std::bad_alloc&) {
        return read_error("out of memory");
    } catch (const std::exception&) {
        // Any other exception from the parser reads as malformed input instead of escaping.
        return read_error("malformed JSON");
    }
}

}  // namespace plinthora::platform::json
