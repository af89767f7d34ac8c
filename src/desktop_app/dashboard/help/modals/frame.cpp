/*
 * Builds the frame that every Help dialog uses: a backdrop that calls on_close when clicked,
 * holding a box with a heading and its emphasised span, then the body nodes, then the actions.
 */
#include "desktop_app/dashboard/help/modals/frame.hpp"

#include <utility>

namespace plinthora::desktop_app::dashboard::help::modals {

html::Node modal_frame(std::string_view title, std::string_view emphasis,
                       const reactive::Handler<>& on_close,
                       const reactive::StopPropagation& on_modal_click,
                       std::vector<html::Node> body, html::Node actions) {
    (void)on_modal_click;  // the page stops the click at the box: it never reaches the backdrop
    html::Element box("div");
    // Stopping clicks here is what keeps a click on a field or button from also closing the dialog
    // through the backdrop.
    box.cls("help-modal").stop(html::Event::Click);
    box.child(html::Element("h3")
                  .cls("help-modal__title")
                  .text(title)
                  .child(html::Element("em").cls("help-modal__em").text(emphasis)));
    // Body nodes go in the order given, after the title and before the actions.
    box.children(std::move(body));
    box.child(std::move(actions));
    return html::Element("div")
        .cls("help-modal__backdrop")
        .on(html::Event::Click, on_close.id())
        .child(std::move(box));
}

html::Node modal_button(std::string_view classes, std::string_view label,
                        const reactive::Handler<>& on_click, bool disabled) {
    // The disabled attribute follows the flag, and the click binding is added either way.
    return html::Element("button")
        .cls(classes)
        .flag("disabled", disabled)
        .on(html::Event::Click, on_click.id())
        .text(label);
}

// Wraps one plain button in an actions row that has the single modifier class.
html::Node single_close(std::string_view label, const reactive::Handler<>& on_close) {
    return html::Element("div")
        .cls("help-modal__actions help-modal__actions--single")
        .child(modal_button("help-modal__btn", label, on_close));
}

}  // namespace plinthora::desktop_app::dashboard::help::modals
