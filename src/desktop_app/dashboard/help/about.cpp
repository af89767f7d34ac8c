/*
 * Renders the Help page's About card: four label-value rows, then five buttons. Each button is
 * wired to one of the dialog handlers in HelpLayoutProps. Labels come from the help text table by
 * index; values come from compile-time constants, the build target text and the host of the
 * built-in backend URL.
 */
#include "desktop_app/dashboard/help/about.hpp"

#include "platform/build_settings/build_settings.hpp"
#include "platform/build_target/build_target.hpp"
#include "texts/rows.hpp"

namespace plinthora::desktop_app::dashboard::help {

namespace {

// The element holds only the handler's id on its click event. The handler itself stays in the
// caller's props, which are compared when deciding to re-render.
html::Node about_button(std::string_view label, const reactive::Handler<>& on_click) {
    return html::Element("button")
        .cls("about__btn")
        .on(html::Event::Click, on_click.id())
        .text(label);
}

}  // namespace

// Joins the fixed date, a middle dot with a space on each side, and the build target text.
std::string about_build() {
    return std::string(about_build_date) + " · " + platform::build_target_text();
}

html::Node about_row(std::string_view label, std::string_view value) {
    return html::Element("div")
        .cls("about__row")
        .children({
            html::Element("span").cls("about__k").text(label),
            html::Element("span").cls("about__v").text(value),
        });
}

html::Node About(const HelpLayoutProps& props) {
    const texts::HelpTexts& t = *props.texts;
    // The built-in backend's host: an override of the address at run time does not move it.
    const std::string_view region = texts::detail::host_of(platform::build_settings().backend_url);
    // Rows and buttons appear in the order written here. The card's title is shown only through
    // help_card's data-label.
    return help_card(t[5])
        .child(about_row(t[49], about_version))
        .child(about_row(t[50], about_build()))
        .child(about_row(t[51], region))
        .child(about_row(t[52], about_studio))
        .child(html::Element("div")
                   .cls("about__actions")
                   .children({
                       about_button(t[53], props.on_open_docs_modal),
                       about_button(t[54], props.on_open_bug_modal),
                       about_button(t[55], props.on_open_support_modal),
                       about_button(t[56], props.on_open_twitch_policy),
                       about_button(t[57], props.on_open_riot_legal),
                   }));
}

}  // namespace plinthora::desktop_app::dashboard::help
