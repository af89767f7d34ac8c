/*
 * Builds the form pieces shared by the bug and support dialogs. Each control shows the value it is
 * given and sends its input events to its handler, and field wraps one label and one control in a
 * field div.
 */
#include "desktop_app/dashboard/help/modals/fields.hpp"

#include <utility>

namespace plinthora::desktop_app::dashboard::help::modals {

html::Node field_label(std::string_view label, bool required) {
    html::Node text = html::Element("span").cls("help-modal__label").text(label);
    // An optional field returns the bare span. A required one becomes a fragment of the label span
    // and the "*" span, so no wrapper element is added.
    if (!required) return text;
    return html::Node::fragment({
        std::move(text),
        html::Element("span").cls("help-modal__req").text("*"),
    });
}

html::Node text_area(std::string_view placeholder, std::string_view value,
                     const reactive::Handler<std::string>& on_input) {
    // The textarea carries its value as child text, while text_input puts the value in the value
    // attribute.
    return html::Element("textarea")
        .cls("help-modal__textarea")
        .attr("placeholder", placeholder)
        .on(html::Event::Input, on_input.id())
        .text(value);
}

html::Node text_input(std::string_view type, std::string_view placeholder, std::string_view value,
                      const reactive::Handler<std::string>& on_input) {
    return html::Element("input")
        .cls("help-modal__input")
        .attr("type", type)
        .attr("placeholder", placeholder)
        .attr("value", value)
        .on(html::Event::Input, on_input.id());
}

html::Node field(html::Node label, html::Node control) {
    return html::Element("div")
        .cls("help-modal__field")
        .children({std::move(label), std::move(control)});
}

html::Node error_line(std::string_view text) {
    return html::Element("p").cls("help-modal__error").text(text);
}

}  // namespace plinthora::desktop_app::dashboard::help::modals
