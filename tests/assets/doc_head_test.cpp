// DocHead's tree: one bare style element holding the six font faces in order, then the 47
// stylesheet links in cascade order, each with only rel and href.
#include "assets/doc_head.hpp"

#include "format/font_face_rule.hpp"
#include "shell/asset_manifest.hpp"
#include "shell/document.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace plinthora::assets {
namespace {

// DocHead with empty arguments gives 48 children: the style element first, then one link per
// stylesheet.
TEST(DocHead, StyleElementHoldsTheSixFacesInOrder) {
    const html::Node head = DocHead({});
    ASSERT_EQ(head.children().size(), 48u);
    const html::Node& style = head.children()[0];
    ASSERT_TRUE(style.is_element());
    EXPECT_EQ(style.tag(), "style");
    EXPECT_TRUE(style.attributes().empty());
    ASSERT_EQ(style.children().size(), 1u);
    const std::string& text = style.children()[0].text_value();
    const std::string expected =
        format::font_face_rule("Space Mono", "normal", 400, "fonts/SpaceMono-400.woff2") +
        format::font_face_rule("Space Mono", "italic", 400, "fonts/SpaceMono-400italic.woff2") +
        format::font_face_rule("Space Mono", "normal", 700, "fonts/SpaceMono-700.woff2") +
        format::font_face_rule("Space Mono", "italic", 700, "fonts/SpaceMono-700italic.woff2") +
        format::font_face_rule("Tektur", "normal", 700, "fonts/Tektur-700.woff2") +
        format::font_face_rule("Tektur", "normal", 800, "fonts/Tektur-800.woff2");
    // The style text must equal the six rules concatenated in this order, with nothing between
    // them.
    EXPECT_EQ(text, expected);
    // Every face points at a served font, none is left without a source.
    const std::regex source(R"(src:url\("app://local/fonts/[A-Za-z0-9-]+-[0-9a-f]{16}\.woff2"\))");
    EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), source),
                            std::sregex_iterator()),
              6);
}

TEST(DocHead, LinksEveryStylesheetInCascadeOrder) {
    const html::Node head = DocHead({});
    ASSERT_EQ(head.children().size(), 48u);
    // These spot checks pin the first, 25th and last entries, so reordering the cascade fails
    // here.
    EXPECT_EQ(kStylesheets.front(), "global.css");
    EXPECT_EQ(kStylesheets[24], "dashboard/leaderboard/list.css");
    EXPECT_EQ(kStylesheets.back(), "dashboard/help/modals.css");
    for (std::size_t i = 0; i < kStylesheets.size(); ++i) {
        // Offset by one because child 0 is the style element.
        const html::Node& link = head.children()[i + 1];
        ASSERT_TRUE(link.is_element());
        EXPECT_EQ(link.tag(), "link");
        ASSERT_EQ(link.attributes().size(), 2u);
        EXPECT_EQ(link.attributes()[0], (html::Attribute{"rel", "stylesheet"}));
        const auto url = shell::asset_url(kStylesheets[i]);
        // Every stylesheet must resolve through asset_url; the failure message names the one that
        // does not.
        ASSERT_TRUE(url) << kStylesheets[i];
        EXPECT_EQ(link.attributes()[1], (html::Attribute{"href", *url}));
    }
}

TEST(DocHead, GoesWhollyIntoTheHead) {
    const html::Node tree = html::Node::fragment(
        {DocHead({}), html::Element("div").cls("app").child(html::Element("main"))});
    const shell::DocumentParts parts = shell::split_document(tree);
    // After split_document the whole DocHead lands in the head, starting with the font faces, and
    // the body holds only the div tree.
    EXPECT_TRUE(parts.head.starts_with("<style>@font-face{")) << parts.head.substr(0, 40);
    EXPECT_EQ(parts.body, "<div class=\"app\"><main></main></div>");
    std::size_t links = 0;
    // Counts each occurrence of the link opening; starting the next search at at + 1 keeps the
    // same match from being counted twice.
    for (std::size_t at = parts.head.find("<link "); at != std::string::npos;
         at = parts.head.find("<link ", at + 1)) {
        ++links;
    }
    EXPECT_EQ(links, 47u);
}

}  // namespace
}  // namespace plinthora::assets
