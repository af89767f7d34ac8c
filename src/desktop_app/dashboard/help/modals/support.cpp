/*
 * Renders the support dialog in the shared frame. The body holds a lead line, a required subject
 * input, a required message area, an optional email input and, on error, an error line. After the
 * body come a close button and a submit button.
 */
#include "desktop_app/dashboard/help/modals/support.hpp"

#include "desktop_app/dashboard/help/modals/fields.hpp"
#include "desktop_app/dashboard/help/modals/frame.hpp"

#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::help::modals {

html::Node SupportModal(const SupportModalProps& props) {
    const auto& t = props.texts;
    std::vector<html::Node> body;
    body.push_back(html::Element("p").cls("help-modal__lead").text(t[90]));
    body.push_back(field(field_label(t[91], true),
                         text_input("text", t[92], props.subject, props.on_subject)));
    body.push_back(
        field(field_label(t[93], true), text_area(t[94], props.message, props.on_message)));
    body.push_back(
        field(field_label(t[82], false), text_input("email", t[83], props.email, props.on_email)));
    // The error line appears only while props.error is set, below the email field.
    if (props.error) body.push_back(error_line(t[98]));

    html::Node actions =
        html::Element("div")
            .cls("help-modal__actions")
            .children({
                modal_button("help-modal__btn", t[95], props.on_close),
                modal_button("help-modal__btn help-modal__btn--submit",
                             props.sending ? t[97] : t[96], props.on_submit, !props.can_submit),
            });
    return modal_frame(t[88], t[89], props.on_close, props.on_modal_click, std::move(body),
                       std::move(actions));
}

}  // namespace plinthora::desktop_app::dashboard::help::modals
