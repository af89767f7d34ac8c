// The document head: font faces first, then every stylesheet.
#include "assets/doc_head.hpp"

#include "format/font_face_rule.hpp"
#include "shell/asset_manifest.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace plinthora::assets {
namespace {

// The inputs of one font-face rule: family, style and weight select the face, and file is the
// asset path passed to the rule formatter.
struct FontFace {
    std::string_view family;
    std::string_view style;
    std::uint16_t weight;
    std::string_view file;
};

constexpr std::array<FontFace, 6> kFontFaces{{
    {"Space Mono", "normal", 400, "fonts/SpaceMono-400.woff2"},
    {"Space Mono", "italic", 400, "fonts/SpaceMono-400italic.woff2"},
    {"Space Mono", "normal", 700, "fonts/SpaceMono-700.woff2"},
    {"Space Mono", "italic", 700, "fonts/SpaceMono-700italic.woff2"},
    {"Tektur", "normal", 700, "fonts/Tektur-700.woff2"},
    {"Tektur", "normal", 800, "fonts/Tektur-800.woff2"},
}};

}  // namespace

// All font rules are concatenated into one string first. Then one link per stylesheet follows, in
// kStylesheets order, so the faces precede every sheet in the output.
html::Node DocHead(const DocHeadProps&) {
    std::string faces;
    for (const FontFace& face : kFontFaces) {
        faces += format::font_face_rule(face.family, face.style, face.weight, face.file);
    }
    std::vector<html::Node> nodes;
    // One slot for the style element plus one per sheet, so no push_back reallocates.
    nodes.reserve(1 + kStylesheets.size());
    nodes.push_back(html::Element("style").text(faces));
    for (const std::string_view sheet : kStylesheets) {
        // A sheet for which asset_url yields no value still gets a link, with an empty href.
        nodes.push_back(html::Element("link")
                            .attr("rel", "stylesheet")
                            .attr("href", shell::asset_url(sheet).value_or("")));
    }
    return html::Node::fragment(std::move(nodes));
}

}  // namespace plinthora::assets
