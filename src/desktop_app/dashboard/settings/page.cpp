/*
 * Renders the whole Settings page from SettingsProps. It wraps the SettingsLayout grid in a
 * "settings" div and adds the delete-account and sign-out dialogs when the view's flags ask for
 * them. SettingsProps is SettingsLayoutProps plus five dialog handlers; Settings copies the view
 * and the fourteen layout handlers across and keeps the dialog ones for itself. Both dialogs share
 * one backdrop-and-box shape and a consequences list. Every button and the confirmation field only
 * report through handler ids, while what they show (the typed text, whether it matched) comes back
 * through the view.
 */
#include "desktop_app/dashboard/settings/page.hpp"

#include "reactive/component.hpp"

#include <utility>

namespace plinthora::desktop_app::dashboard::settings {
namespace {

// Shown in the sign-out title between texts 54 and "?".
constexpr std::string_view product_name = "Plinthora";

// A dialog: the backdrop closes it; a click in the box stops there.
html::Node dialog(std::string_view box_class, const reactive::Handler<>& on_close,
                  std::vector<html::Node> content) {
    // Both halves are needed: without the stop on the box, a click on any control inside it would
    // also reach the backdrop's close handler.
    return html::Element("div")
        .cls("settings__modal-backdrop")
        .on(html::Event::Click, on_close.id())
        .child(html::Element("div")
                   .cls(box_class)
                   .stop(html::Event::Click)
                   .children(std::move(content)));
}

// Only the delete-account button passes `disabled`; every other button uses the false default.
html::Node button(std::string_view classes, std::string_view label,
                  const reactive::Handler<>& on_click, bool disabled = false) {
    return html::Element("button")
        .cls(classes)
        .flag("disabled", disabled)
        .on(html::Event::Click, on_click.id())
        .text(label);
}

// The field is controlled: its value is always view.delete_confirm_text, and each input event goes
// to on_delete_confirm_text. Whether the text matches is decided by the caller and arrives as
// delete_confirm_matched. That flag both marks the field "--matched" and enables the delete
// button.
html::Node delete_dialog(const SettingsProps& props) {
    const SettingsView& view = props.view;
    const auto& t = view.texts;
    return dialog(
        "settings__modal", props.on_close_delete_confirm,
        {
            html::Element("div").cls("settings__stamp").text(t[38]),
            html::Element("h3")
                .cls("settings__modal-title")
                .children({
                    html::Node::text(t[39]),
                    html::Element("em").cls("settings__em settings__em--danger").text(t[40]),
                    html::Node::text("?"),
                }),
            html::Element("p").cls("settings__modal-body").text(t[41]),
            consequences_list(t[42], {t[43], t[44], t[45], t[46], t[47]}, false),
            html::Element("div")
                .cls("settings__confirm-input")
                .children({
                    html::Element("span")
                        .cls("settings__confirm-label")
                        .children({
                            html::Node::text(t[48]),
                            html::Element("em")
                                .cls("settings__em settings__em--danger")
                                .text(t[49]),
                            html::Node::text(t[50]),
                        }),
                    html::Element("input")
                        .cls(view.delete_confirm_matched
                                 ? "settings__confirm-field settings__confirm-field--matched"
                                 : "settings__confirm-field")
                        .attr("type", "text")
                        .attr("value", view.delete_confirm_text)
                        .attr("placeholder", t[49])
                        .attr("autocomplete", "off")
                        .attr("spellcheck", "false")
                        .on(html::Event::Input, props.on_delete_confirm_text.id()),
                }),
            html::Element("div")
                .cls("settings__actions")
                .children({
                    button("settings__btn settings__btn--ghost", t[51],
                           props.on_close_delete_confirm),
                    button("settings__btn settings__btn--destructive", t[52],
                           props.on_delete_account, !view.delete_confirm_matched),
                }),
        });
}

// A neutral-toned box with no typed confirmation, so the sign-out button is always enabled. Cancel
// and backdrop share on_close_sign_out_confirm.
html::Node sign_out_dialog(const SettingsProps& props) {
    const auto& t = props.view.texts;
    return dialog(
        "settings__modal settings__modal--neutral", props.on_close_sign_out_confirm,
        {
            html::Element("div").cls("settings__stamp settings__stamp--neutral").text(t[53]),
            html::Element("h3")
                .cls("settings__modal-title")
                .children({
                    html::Node::text(t[54]),
                    html::Element("em").cls("settings__em settings__em--accent").text(product_name),
                    html::Node::text("?"),
                }),
            html::Element("p").cls("settings__modal-body").text(t[55]),
            consequences_list(t[56], {t[57], t[58], t[59], t[60]}, true),
            html::Element("div")
                .cls("settings__actions")
                .children({
                    button("settings__btn settings__btn--ghost", t[61],
                           props.on_close_sign_out_confirm),
                    button("settings__btn settings__btn--signout", t[62], props.on_sign_out),
                }),
        });
}

}  // namespace

// Items become list entries in the order given; an empty list still draws the head above an empty
// ul. `neutral` changes only the list's class.
html::Node consequences_list(std::string_view head, const std::vector<std::string_view>& items,
                             bool neutral) {
    std::vector<html::Node> entries;
    entries.reserve(items.size());
    for (const std::string_view item : items) {
        entries.push_back(html::Element("li").cls("settings__consequence").text(item));
    }
    return html::Element("div")
        .cls("settings__consequences")
        .children({
            html::Element("div").cls("settings__consequences-head").text(head),
            html::Element("ul")
                .cls(neutral ? "settings__consequences-list settings__consequences-list--neutral"
                             : "settings__consequences-list")
                .children(std::move(entries)),
        });
}

// Only the fourteen layout handlers and the view are passed to SettingsLayout. The five dialog
// handlers stay here, because only the dialogs below use them.
html::Node Settings(const SettingsProps& props) {
    const SettingsView& view = props.view;
    html::Node layout = reactive::component(
        &SettingsLayout, SettingsLayoutProps{
                             .view = view,
                             .on_open_sign_out_confirm = props.on_open_sign_out_confirm,
                             .on_toggle_autostart = props.on_toggle_autostart,
                             .on_stream_delay_input = props.on_stream_delay_input,
                             .on_stream_delay_down = props.on_stream_delay_down,
                             .on_stream_delay_up = props.on_stream_delay_up,
                             .on_toggle_chat_master = props.on_toggle_chat_master,
                             .on_toggle_chat_open = props.on_toggle_chat_open,
                             .on_toggle_chat_locked = props.on_toggle_chat_locked,
                             .on_toggle_chat_result = props.on_toggle_chat_result,
                             .on_toggle_auto_update = props.on_toggle_auto_update,
                             .on_check_updates = props.on_check_updates,
                             .on_open_download_page = props.on_open_download_page,
                             .on_open_delete_confirm = props.on_open_delete_confirm,
                             .on_choose_language = props.on_choose_language,
                         });
    // The fragment always has three entries, and a closed dialog is an empty Node. The two flags
    // are checked separately, so if both are set both dialogs are drawn, with sign-out last.
    return html::Node::fragment({
        html::Element("div").cls("settings").child(std::move(layout)),
        view.delete_confirm_open ? delete_dialog(props) : html::Node(),
        view.sign_out_confirm_open ? sign_out_dialog(props) : html::Node(),
    });
}

}  // namespace plinthora::desktop_app::dashboard::settings
