// The query helpers that component tests rely on.
#include "html/query.hpp"

#include "html/node.hpp"

#include <gtest/gtest.h>

namespace plinthora::html {
namespace {

// Two top-level nodes inside a fragment, so each query must search past the first tree; the second
// button holds Svg markup and a stop rather than a handler.
Node sample() {
    static constexpr char icon[] = "<svg>not text</svg>";
    return Node::fragment({
        Element("div")
            .cls("card card--on")
            .attr("data-label", "Stats")
            .child(Element("span").cls("card__title").text("Total ").text("games"))
            .child(Element("button").cls("pill pill--active").on(Event::Click, 42).text("7D"))
            .child(Element("button").cls("pill").stop(Event::Click).child(Svg(icon))),
        Element("input").attr("value", "x").flag("disabled"),
    });
}

TEST(Query, FindsByTagClassTokenAndAttribute) {
    const Node tree = sample();
    EXPECT_EQ(find_by_tag(tree, "button").size(), 2u);
    EXPECT_EQ(find_by_class(tree, "pill").size(), 2u);
    EXPECT_EQ(find_by_class(tree, "pill--active").size(), 1u);
    EXPECT_TRUE(find_by_class(tree, "pil").empty());  // whole tokens only
    EXPECT_EQ(find_by_attribute(tree, "data-label", "Stats").size(), 1u);
    EXPECT_TRUE(find_by_attribute(tree, "data-label", "Other").empty());
    // With no value given, an attribute matches by presence alone, here the disabled flag.
    EXPECT_EQ(find_by_attribute(tree, "disabled").size(), 1u);
    EXPECT_EQ(
        find_first(tree, [](const Node& n) { return n.tag() == "input"; })->attribute("value"),
        "x");
    EXPECT_FALSE(find_first(tree, [](const Node& n) { return n.tag() == "table"; }));
}

TEST(Query, ReadsTextContentAndHandlerBindings) {
    const Node tree = sample();
    // Separate text nodes are joined with nothing between them.
    EXPECT_EQ(text_content(find_by_class(tree, "card__title").at(0)), "Total games");
    // Text under nested elements is gathered in order, but the Svg markup is not text and adds
    // nothing.
    EXPECT_EQ(text_content(find_by_class(tree, "card").at(0)), "Total games7D");
    const auto pills = find_by_class(tree, "pill");
    // handler_id yields the bound id or nothing; the stop on the second button binds no handler.
    EXPECT_EQ(handler_id(pills[0], Event::Click), 42u);
    EXPECT_FALSE(handler_id(pills[0], Event::MouseDown));
    EXPECT_FALSE(handler_id(pills[1], Event::Click));
    EXPECT_TRUE(stops(pills[1], Event::Click));
    EXPECT_FALSE(stops(pills[0], Event::Click));
}

}  // namespace
}  // namespace plinthora::html
