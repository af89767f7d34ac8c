/*
 * Renders the bug-report dialog inside the shared modal frame. BugModal builds the body top to
 * bottom: a lead line, six category pills, three form fields, the diagnostics block and, while
 * props.error is set, an error line. The actions are a plain button wired to on_close and a submit
 * button. Each control only reports to a handler from the props, so what the dialog shows changes
 * only when new props arrive.
 */
#include "desktop_app/dashboard/help/modals/bug.hpp"

#include "desktop_app/dashboard/help/modals/fields.hpp"
#include "desktop_app/dashboard/help/modals/frame.hpp"

#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::help::modals {

namespace {

// The pills read texts 62 to 67, so with category_count the range ends just before text 68, the
// label of the first field.
constexpr std::size_t first_category = 62;
constexpr std::size_t category_count = 6;
// Lists each diagnostics pair as "label: value", with the value in its own span, under a header
// whose click calls on_toggle_diagnostics. attach_diagnostics changes only the checkbox class; the
// list is drawn either way.
html::Node diagnostics(const BugModalProps& props) {
    const auto& t = props.texts;
    std::vector<html::Node> items;
    items.reserve(props.diagnostics.size());
    for (const auto& [label, value] : props.diagnostics) {
        items.push_back(html::Element("li")
                            .cls("help-modal__dx-item")
                            .text(label)
                            .text(": ")
                            .child(html::Element("span").cls("help-modal__dx-v").text(value)));
    }
    return html::Element("div")
        .cls("help-modal__diagnostics")
        .children({
            html::Element("div")
                .cls("help-modal__dx-head")
                .on(html::Event::Click, props.on_toggle_diagnostics.id())
                .children({
                    html::Element("div").cls(props.attach_diagnostics
                                                 ? "help-modal__checkbox help-modal__checkbox--on"
                                                 : "help-modal__checkbox"),
                    html::Element("span").cls("help-modal__label").text(t[72]),
                }),
            html::Element("ul").cls("help-modal__dx-list").children(std::move(items)),
        });
}

}  // namespace

// The lambda captures the handler and the index by value, so the pill at index 2 always calls
// on_category(2), whatever is selected at click time.
html::Node category_pill(std::uint64_t index, std::string_view label, std::uint64_t selected,
                         const reactive::Handler<std::uint64_t>& on_category) {
    // One handler per pill, kept by its count at this call site.
    const reactive::Handler<> click =
        reactive::handler([on_category, index] { on_category(index); });
    return html::Element("button")
        .cls(index == selected ? "help-modal__pill help-modal__pill--active" : "help-modal__pill")
        .on(html::Event::Click, click.id())
        .text(label);
}

html::Node BugModal(const BugModalProps& props) {
    const auto& t = props.texts;
    std::vector<html::Node> pills;
    pills.reserve(category_count);
    // Index 2, for example, reads text 64 and is active only when props.category is 2. A category
    // of 6 or more leaves every pill inactive.
    for (std::uint64_t index = 0; index < category_count; ++index) {
        pills.push_back(
            category_pill(index, t[first_category + index], props.category, props.on_category));
    }
    std::vector<html::Node> body;
    body.push_back(html::Element("p").cls("help-modal__lead").text(t[60]));
    body.push_back(
        field(field_label(t[61], false),
              html::Element("div").cls("help-modal__type-row").children(std::move(pills))));
    // Only this field passes true to field_label, so it alone gets the "*" mark.
    body.push_back(field(field_label(t[68], true), text_area(t[69], props.what, props.on_what)));
    body.push_back(field(field_label(t[70], false), text_area(t[71], props.doing, props.on_doing)));
    body.push_back(
        field(field_label(t[82], false), text_input("email", t[83], props.email, props.on_email)));
    body.push_back(diagnostics(props));
    if (props.error) body.push_back(error_line(t[87]));

    // The submit label changes while sending, but its disabled flag follows can_submit alone. The
    // first button closes the dialog through the same on_close as the backdrop.
    html::Node actions =
        html::Element("div")
            .cls("help-modal__actions")
            .children({
                modal_button("help-modal__btn", t[84], props.on_close),
                modal_button("help-modal__btn help-modal__btn--submit",
                             props.sending ? t[86] : t[85], props.on_submit, !props.can_submit),
            });
    return modal_frame(t[58], t[59], props.on_close, props.on_modal_click, std::move(body),
                       std::move(actions));
}

}  // namespace plinthora::desktop_app::dashboard::help::modals
