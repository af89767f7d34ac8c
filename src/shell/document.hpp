// Turns a rendered tree into the page's two parts: the head elements (style, link, meta, title,
// base at the top level of the tree) and the body markup (everything else), in tree order.
#pragma once

#include "html/node.hpp"

#include <optional>
#include <string>

namespace plinthora::shell {

struct DocumentParts {
    std::string head;
    std::string body;

    bool operator==(const DocumentParts&) const = default;
};

DocumentParts split_document(const html::Node& tree);

// Decides which commits reach the page: a render whose markup equals the last one sent costs no
// patch. After an input event the page may differ from that markup (a controlled field shows
// what was typed until a commit puts the state back), so the next commit is sent all the same.
class CommitFilter {
public:
    // True when `parts` must be sent; it is then the last one sent.
    bool admit(const DocumentParts& parts);
    // The page changed by itself (the user typed into a field).
    void page_edited() { edited_ = true; }

private:
    std::optional<DocumentParts> last_;
    bool edited_ = false;
};

}  // namespace plinthora::shell
