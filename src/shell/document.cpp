// Splitting a tree into head and body markup.
#include "shell/document.hpp"

#include "html/serialize.hpp"

namespace plinthora::shell {
namespace {

// Only these five tags go to the head; a script or any other element is body markup.
bool is_head_element(const html::Node& node) {
    if (!node.is_element()) {
        return false;
    }
    const std::string& tag = node.tag();
    return tag == "style" || tag == "link" || tag == "meta" || tag == "title" || tag == "base";
}

// Fragments are flattened recursively, so head elements inside nested fragments still count as top
// level; any other node is serialized whole, so a style inside a div stays in the body.
void split_into(DocumentParts& parts, const html::Node& node) {
    if (node.kind() == html::Node::Kind::Fragment) {
        for (const html::Node& child : node.children()) {
            split_into(parts, child);
        }
        return;
    }
    html::serialize_to(is_head_element(node) ? parts.head : parts.body, node);
}

}  // namespace

DocumentParts split_document(const html::Node& tree) {
    DocumentParts parts;
    split_into(parts, tree);
    return parts;
}

// The first call always admits, since last_ starts empty. Example: the same parts twice give true
// then false; a page_edited() call between them makes the second true.
bool CommitFilter::admit(const DocumentParts& parts) {
    if (!edited_ && last_ == parts) return false;
    edited_ = false;
    last_ = parts;
    return true;
}

}  // namespace plinthora::shell
