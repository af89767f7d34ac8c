// The font-face rule: one line, the family quoted, the served URL of the declared file.
#include "format/font_face_rule.hpp"

#include "shell/asset_manifest.hpp"

#include <gtest/gtest.h>

namespace plinthora::format {
namespace {

// The expected URL comes from the asset manifest, so the test follows whatever URL the build gives
// the file. The dereference needs the file to be declared.
TEST(FontFaceRule, WritesOneRuleWithTheServedUrl) {
    const std::string url = *shell::asset_url("fonts/SpaceMono-400italic.woff2");
    EXPECT_EQ(font_face_rule("Space Mono", "italic", 400, "fonts/SpaceMono-400italic.woff2"),
              "@font-face{font-family:'Space Mono';font-style:italic;font-weight:400;"
              "font-display:swap;src:url(\"" +
                  url + "\") format('woff2');}");
}

// Weights are written as plain decimals at both ends of the 16-bit range, with no clamping.
TEST(FontFaceRule, WeightIsDecimalOverTheWholeRange) {
    const std::string rule = font_face_rule("Tektur", "normal", 65535, "fonts/Tektur-800.woff2");
    EXPECT_NE(rule.find(";font-weight:65535;"), std::string::npos) << rule;
    EXPECT_NE(font_face_rule("T", "normal", 0, "fonts/Tektur-800.woff2").find(";font-weight:0;"),
              std::string::npos);
}

// A file the manifest does not know still yields a whole rule, with an empty url().
TEST(FontFaceRule, UndeclaredFileGivesAnEmptySource) {
    EXPECT_NE(font_face_rule("X", "normal", 700, "fonts/missing.woff2").find("src:url(\"\")"),
              std::string::npos);
}

}  // namespace
}  // namespace plinthora::format
