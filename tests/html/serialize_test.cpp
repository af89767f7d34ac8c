// The serializer: hostile text and attribute values come out inert; elements come out right.
#include "html/serialize.hpp"

#include "html/node.hpp"

#include <gtest/gtest.h>

#include <string>

namespace plinthora::html {
namespace {

struct EscapeCase {
    std::string input;
    std::string text;  // as element text
};

// One expected string serves for both element text and attribute value, so both paths escape
// quotes, ampersands and angle brackets alike; already-escaped text is escaped again rather than
// passed through.
TEST(Serialize, HostileTextAndAttributeValuesComeOutInert) {
    const EscapeCase cases[] = {
        {"<b>", "&lt;b&gt;"},
        {"a & b", "a &amp; b"},
        {"\"quoted\" 'single'", "&quot;quoted&quot; &#39;single&#39;"},
        {"</textarea><script>x()</script>", "&lt;/textarea&gt;&lt;script&gt;x()&lt;/script&gt;"},
        {"line\xE2\x80\xA8sep\xE2\x80\xA9para", "line&#x2028;sep&#x2029;para"},
        {"&lt;", "&amp;lt;"},
        {std::string("nul\0byte", 8),
         "nul\xEF\xBF\xBD"
         "byte"},
        {"bad \xFF\xC0\x80 \xED\xA0\x80 \xE2\x82",
         "bad \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD "
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD "
         "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"caf\xC3\xA9 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(serialize(Element("p").text(c.input)), "<p>" + c.text + "</p>") << c.input;
        EXPECT_EQ(serialize(Element("p").attr("title", c.input)),
                  "<p title=\"" + c.text + "\"></p>")
            << c.input;
    }
}

// Text in textarea and script is escaped like any other, so a closing tag inside it cannot end the
// element.
TEST(Serialize, TextInsideTextareaAndScriptStaysText) {
    const Node area = Element("textarea").text("</textarea><img src=x>");
    EXPECT_EQ(serialize(area), "<textarea>&lt;/textarea&gt;&lt;img src=x&gt;</textarea>");
    const Node script = Element("script").text("</script><b>");
    EXPECT_EQ(serialize(script), "<script>&lt;/script&gt;&lt;b&gt;</script>");
}

// HTML parsers drop one line feed right after a textarea or pre start tag, so a leading line feed
// in the content is doubled; an empty text node in front does not hide it, while a trailing line
// feed or a div gets no extra one.
TEST(Serialize, ALeadingLineFeedOfATextareaSurvivesParsing) {
    EXPECT_EQ(serialize(Element("textarea").text("\nsecond line")),
              "<textarea>\n\nsecond line</textarea>");
    EXPECT_EQ(serialize(Element("pre").child(Node::fragment({Node::text(""), Node::text("\nx")}))),
              "<pre>\n\nx</pre>");
    EXPECT_EQ(serialize(Element("textarea").text("first\n")), "<textarea>first\n</textarea>");
    EXPECT_EQ(serialize(Element("div").text("\nx")), "<div>\nx</div>");
}

// Style text is not entity-escaped, which would alter the CSS; each less-than sign becomes the CSS
// escape \3C and a space instead, so quotes stay raw but no closing tag can form.
TEST(Serialize, StyleBodiesKeepCssButCannotCloseTheElement) {
    const Node style = Element("style").text("a{content:\"x\"}</style><b>");
    EXPECT_EQ(serialize(style), "<style>a{content:\"x\"}\\3C /style>\\3C b></style>");
}

// Void elements get no closing tag and lose their children, as the img's text shows; flag(name,
// false) writes nothing; a fragment's text nodes are written inline.
TEST(Serialize, ElementsAttributesVoidElementsAndBooleans) {
    const Node tree = Element("div")
                          .cls("card card--on")
                          .attr("data-label", "Title")
                          .child(Element("input").attr("value", "v").flag("disabled"))
                          .child(Element("button").flag("disabled", false).text("Go"))
                          .child(Element("img").attr("src", "https://x/a.png").text("ignored"))
                          .child(Element("br"))
                          .child(Node::fragment({Node::text("a"), Node::text("b")}));
    EXPECT_EQ(serialize(tree),
              "<div class=\"card card--on\" data-label=\"Title\"><input value=\"v\" disabled>"
              "<button>Go</button><img src=\"https://x/a.png\"><br>ab</div>");
}

// Each handler becomes a data-pl- attribute holding its id and each stop a valueless data-pl-stop-
// attribute, handlers first; id 0 writes nothing at all.
TEST(Serialize, HandlerReferencesBecomeBridgeAttributes) {
    const Node button = Element("button")
                            .on(Event::Click, 12)
                            .on(Event::MouseDown, 3)
                            .on(Event::Input, 0)  // the empty handler binds nothing
                            .stop(Event::Click)
                            .stop(Event::MouseDown);
    EXPECT_EQ(serialize(button),
              "<button data-pl-click=\"12\" data-pl-mousedown=\"3\" data-pl-stop-click "
              "data-pl-stop-mousedown></button>");
    EXPECT_EQ(serialize(Element("input").on(Event::Input, 9)), "<input data-pl-input=\"9\">");
}

// Attributes starting with on are dropped whatever their case, as are names with spaces or quotes
// and the empty name; an element with an invalid tag is dropped along with its content.
TEST(Serialize, UnsafeNamesAndInlineEventAttributesAreDropped) {
    const Node tree = Element("div")
                          .attr("onclick", "x()")
                          .attr("ONLOAD", "x()")
                          .attr("a b", "1")
                          .attr("x\"y", "1")
                          .attr("", "1")
                          .attr("ok", "1")
                          .child(Element("bad tag").text("gone"))
                          .child(Element("span").text("kept"));
    EXPECT_EQ(serialize(tree), "<div ok=\"1\"><span>kept</span></div>");
}

// Svg content is written unescaped, unlike any text.
TEST(Serialize, ConstantSvgMarkupPassesVerbatim) {
    static constexpr char icon[] = "<svg viewBox=\"0 0 1 1\"><path d=\"M0 0\"/></svg>";
    const Node tree = Element("span").child(Svg(icon));
    EXPECT_EQ(serialize(tree), std::string("<span>") + icon + "</span>");
}

}  // namespace
}  // namespace plinthora::html
