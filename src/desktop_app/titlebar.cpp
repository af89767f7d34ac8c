/*
 * Builds the window's own title bar: the brand with the logo and a two-tone wordmark, a status
 * area with one dot per link, and minimize and close buttons. Mouse-down on the header goes to
 * on_drag by id, while the status and control groups call stop for that event. Each button's click
 * goes to its own handler.
 */
#include "desktop_app/titlebar.hpp"

#include "desktop_app/logo.hpp"
#include "reactive/component.hpp"

namespace plinthora::desktop_app {

namespace {

// Positions in the title bar's texts. The Twitch label and the wordmark are fixed strings, not
// read from here.
constexpr std::size_t server_label = 6;
constexpr std::size_t minimize_label = 7;
constexpr std::size_t close_label = 8;

// The label serves as both tooltip and accessible name, and the glyph is the button's only visible
// content.
html::Node control(std::string_view classes, std::string_view label,
                   const reactive::Handler<>& on_click, html::Svg glyph) {
    return html::Element("button")
        .cls(classes)
        .attr("title", label)
        .attr("aria-label", label)
        .on(html::Event::Click, on_click.id())
        .child(glyph);
}

}  // namespace

// Offline, and any status not listed, falls through to the offline class.
std::string_view link_dot_class(LinkStatus status) {
    switch (status) {
        case LinkStatus::Online:
            return "title-bar__dot title-bar__dot--online";
        case LinkStatus::Retrying:
            return "title-bar__dot title-bar__dot--retrying";
        case LinkStatus::Offline:
            break;
    }
    return "title-bar__dot title-bar__dot--offline";
}

html::Node TitleBar(const TitleBarProps& props) {
    // The accent span is nested inside the wordmark span, so both parts sit in one element.
    html::Element brand("div");
    brand.cls("title-bar__brand")
        .child(reactive::component(&Logo, LogoProps{}))
        .child(html::Element("span")
                   .cls("title-bar__wordmark")
                   .text("PLINTH")
                   .child(html::Element("span").cls("title-bar__accent").text("ORA")));

    html::Element status("div");
    status.cls("title-bar__status").stop(html::Event::MouseDown);
    status.child(html::Element("div")
                     .cls("title-bar__node")
                     .children({
                         html::Element("span").cls(link_dot_class(props.twitch)),
                         html::Element("span").cls("title-bar__lbl").text("Twitch"),
                     }));
    // The server dot's animation starts half a second after the Twitch dot's, so the two dots are
    // offset.
    status.child(
        html::Element("div")
            .cls("title-bar__node")
            .children({
                html::Element("span")
                    .cls(link_dot_class(props.server))
                    .attr("style", "animation-delay: 0.5s;"),
                html::Element("span").cls("title-bar__lbl").text(props.texts[server_label]),
            }));

    html::Element controls("div");
    controls.cls("title-bar__controls").stop(html::Event::MouseDown);
    controls.child(control("title-bar__ctrl", props.texts[minimize_label], props.on_minimize,
                           html::Svg(R"(<svg viewBox="0 0 12 12"><path d="M2 9 H10" )"
                                     R"(fill="none" stroke="currentColor"></path></svg>)")));
    controls.child(control("title-bar__ctrl title-bar__ctrl--close", props.texts[close_label],
                           props.on_close,
                           html::Svg(R"(<svg viewBox="0 0 12 12">)"
                                     R"(<line x1="2" y1="2" x2="10" y2="10"></line>)"
                                     R"(<line x1="10" y1="2" x2="2" y2="10"></line></svg>)")));

    return html::Element("header")
        .cls("title-bar")
        .on(html::Event::MouseDown, props.on_drag.id())
        .children({std::move(brand), std::move(status), std::move(controls)});
}

}  // namespace plinthora::desktop_app
