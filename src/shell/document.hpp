// Turns a rendered tree into the page's two parts: the head elements (style, link, meta, title,
// base at the top level of the tree) and the body markup (everything else), in tree order.
#pragma once

#include "html/node.hpp"

#include <string>

namespace plinthora::shell {

struct DocumentParts {
    std::string head;
    std::string body;
};

DocumentParts split_document(const html::Node& tree);

}  // namespace plinthora::shell
