/*
 * Builds the Settings page's card grid as one html::Node tree, from a SettingsView and the
 * handlers in SettingsLayoutProps. Each card is a section whose title sits in a data-label
 * attribute taken from the texts table. The card is filled with rows made by the small helpers
 * info, stacked, toggle_switch and toggle_row. Buttons are wired by passing a handler's id to
 * on(), so nothing here holds state: every switch, pill and status line shows only what the view
 * says on this render. The stream-delay card is handed to DelayCard through reactive::component,
 * while the other cards are built inline.
 */
#include "desktop_app/dashboard/settings/layout.hpp"

#include "desktop_app/dashboard/settings/delay.hpp"
#include "reactive/component.hpp"

#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::settings {
namespace {

// The title travels as the data-label attribute rather than as a child, so a card's children are
// only the rows passed in.
html::Node card(std::string_view label, std::vector<html::Node> children) {
    return html::Element("section")
        .cls("settings__card")
        .attr("data-label", label)
        .children(std::move(children));
}

// The name sits above the description; both are placed as text, so the strings are used exactly as
// they arrive.
html::Node info(std::string_view name, std::string_view description) {
    return html::Element("div")
        .cls("settings__info")
        .children({
            html::Element("div").cls("settings__setting-name").text(name),
            html::Element("div").cls("settings__desc").text(description),
        });
}

// A bare wrapper; callers pass stacked_class or a variant that spells out its own extra modifier,
// such as master or danger.
html::Node stacked(std::string_view classes, std::vector<html::Node> children) {
    return html::Element("div").cls(classes).children(std::move(children));
}

// The plain row classes shared by most rows; the master and danger rows write out the full string
// with their extra modifier.
constexpr std::string_view stacked_class = "settings__setting settings__setting--stacked";

// The card title and the sign-out label come from texts 0 and 1. The button only opens the
// confirmation: it carries the id of the handler it is given, which SettingsLayout sets to
// on_open_sign_out_confirm.
html::Node account_card(const SettingsView& view, const reactive::Handler<>& on_sign_out) {
    const auto& t = view.texts;
    // Without an address (signed out, or no profile picture) an image would break and ask the
    // page's own address: the initial stands in.
    html::Node avatar =
        view.account_avatar.empty()
            ? html::Node(html::Element("div").cls("settings__avatar").text(view.account_initial))
            : html::Node(html::Element("img")
                             .cls("settings__avatar settings__avatar--img")
                             .attr("src", view.account_avatar)
                             .attr("alt", view.account_name));
    // The name is shown beside the avatar even when the avatar is only the initial.
    return card(
        t[0],
        {
            html::Element("div")
                .cls("settings__account")
                .children({
                    std::move(avatar),
                    html::Element("div")
                        .cls("settings__ident")
                        .child(html::Element("div").cls("settings__name").text(view.account_name)),
                }),
            html::Element("button")
                .cls("settings__btn settings__btn--ghost settings__btn--center")
                .on(html::Event::Click, on_sign_out.id())
                .text(t[1]),
        });
}

// Children are pushed in a fixed order: the version row with its check button, an optional status
// line, an optional download button and then the auto-update switch. For example, with
// update_available true and an empty update_message the card holds three children.
html::Node update_card(const SettingsLayoutProps& props) {
    const SettingsView& view = props.view;
    const auto& t = view.texts;
    std::vector<html::Node> children;
    children.push_back(
        stacked(stacked_class,
                {
                    html::Element("div")
                        .cls("settings__info")
                        .children({
                            html::Element("div").cls("settings__setting-name").text(t[22]),
                            html::Element("div").cls("settings__version").text("v" + view.version),
                        }),
                    html::Element("button")
                        .cls("settings__btn settings__btn--ghost settings__btn--center")
                        .on(html::Event::Click, props.on_check_updates.id())
                        .text(t[23]),
                }));
    // The status line's look comes entirely from view.update_class, which the caller picks; this
    // code only decides whether the line exists.
    if (!view.update_message.empty()) {
        children.push_back(html::Element("div").cls(view.update_class).text(view.update_message));
    }
    // The download button exists only while an update is known; it is not merely hidden.
    if (view.update_available) {
        children.push_back(html::Element("button")
                               .cls("settings__btn settings__btn--accent settings__btn--center")
                               .on(html::Event::Click, props.on_open_download_page.id())
                               .text(t[27]));
    }
    // The auto-update switch is pushed last, so it stays at the bottom whichever optional lines
    // came before it.
    children.push_back(stacked(
        stacked_class,
        {info(t[29], t[30]), toggle_switch(view.auto_update, props.on_toggle_auto_update)}));
    return card(t[21], std::move(children));
}

// Title, lead and switch labels are texts 11 to 20, in pairs of name and description for each row.
html::Node chat_card(const SettingsLayoutProps& props) {
    const SettingsView& view = props.view;
    const auto& t = view.texts;
    const storage::ChatPrefs& chat = view.chat_prefs;
    return card(
        t[11],
        {
            html::Element("p").cls("settings__chat-lead").text(t[12]),
            stacked("settings__setting settings__setting--master settings__setting--stacked",
                    {info(t[13], t[14]), toggle_switch(chat.master, props.on_toggle_chat_master)}),
            html::Element("div")
                .cls(chat.master ? "settings__chat-list"
                                 : "settings__chat-list settings__chat-list--off")
                .children({
                    toggle_row(t[15], t[16], chat.open, props.on_toggle_chat_open),
                    toggle_row(t[17], t[18], chat.locked, props.on_toggle_chat_locked),
                    toggle_row(t[19], t[20], chat.result, props.on_toggle_chat_result),
                }),
        });
}

}  // namespace

// The class and aria-pressed are both derived from `on`, so they cannot disagree. A click only
// reports through the handler id; the switch looks different only after the caller renders again
// with a new value.
html::Node toggle_switch(bool on, const reactive::Handler<>& on_click) {
    return html::Element("button")
        .cls(on ? "settings__toggle settings__toggle--on" : "settings__toggle")
        .attr("aria-pressed", on ? "true" : "false")
        .on(html::Event::Click, on_click.id())
        .child(html::Element("span").cls("settings__knob"));
}

// It is the same stacked row shape used by the single-switch cards, so chat rows line up with
// them.
html::Node toggle_row(std::string_view name, std::string_view description, bool on,
                      const reactive::Handler<>& on_click) {
    return stacked(stacked_class, {info(name, description), toggle_switch(on, on_click)});
}

// The buttons follow the order of texts::all_languages, and only the pill equal to `current` gets
// the active class. Each pill holds a small handler that forwards its own language to on_choose.
html::Node language_pills(Language current, const reactive::Handler<Language>& on_choose) {
    std::vector<html::Node> pills;
    // There is exactly one pill per language, so reserving that count avoids regrowth.
    pills.reserve(texts::all_languages.size());
    for (const Language language : texts::all_languages) {
        // A handler per pill, keyed by its count at this call site, so each keeps its id.
        const reactive::Handler<> click =
            reactive::handler([on_choose, language] { on_choose(language); });
        pills.push_back(html::Element("button")
                            .cls(language == current ? "settings__lang settings__lang--active"
                                                     : "settings__lang")
                            .on(html::Event::Click, click.id())
                            .children({
                                html::Element("span")
                                    .cls("settings__lang-code")
                                    .text(texts::language_code(language)),
                                html::Element("span")
                                    .cls("settings__lang-name")
                                    .text(texts::language_name(language)),
                            }));
    }
    // A fragment is returned so that the caller's "settings__langs" div holds the buttons
    // directly, with no extra wrapper.
    return html::Node::fragment(std::move(pills));
}

html::Node SettingsLayout(const SettingsLayoutProps& props) {
    const SettingsView& view = props.view;
    const auto& t = view.texts;
    return html::Element("div")
        .cls("settings__grid")
        .children({
            account_card(view, props.on_open_sign_out_confirm),
            card(t[31],
                 {stacked(stacked_class,
                          {info(t[32], t[33]),
                           html::Element("div")
                               .cls("settings__langs")
                               .child(language_pills(view.language, props.on_choose_language))})}),
            card(t[2], {stacked(stacked_class,
                                {info(t[3], t[4]),
                                 toggle_switch(view.autostart, props.on_toggle_autostart)})}),
            reactive::component(&DelayCard,
                                DelayCardProps{
                                    .texts = view.texts,
                                    .on_input = props.on_stream_delay_input,
                                    .on_decrease = props.on_stream_delay_down,
                                    .on_increase = props.on_stream_delay_up,
                                    .minutes = view.stream_delay,
                                }),
            chat_card(props),
            update_card(props),
            card(t[34], {stacked("settings__setting settings__setting--danger "
                                 "settings__setting--stacked",
                                 {info(t[35], t[36]),
                                  html::Element("button")
                                      .cls("settings__btn settings__btn--destructive")
                                      .on(html::Event::Click, props.on_open_delete_confirm.id())
                                      .text(t[37])})}),
        });
}

}  // namespace plinthora::desktop_app::dashboard::settings
