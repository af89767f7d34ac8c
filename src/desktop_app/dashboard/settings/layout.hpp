// The Settings page's grid of seven cards: account, language, start with the system, stream
// delay, chat announcements, updates and the danger zone.
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"
#include "shared_types.hpp"
#include "storage/records.hpp"
#include "texts/texts.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace plinthora::desktop_app::dashboard::settings {

// The values the page shows, built by the root component on every render.
struct SettingsView {
    std::string account_name;
    std::string account_avatar;   // empty: the initial in a plain box
    std::string account_initial;  // shown when there is no avatar address
    Language language = Language::En;
    texts::TextsRef<texts::SettingsTexts> texts;
    storage::ChatPrefs chat_prefs;
    std::string version;
    std::string update_message;  // empty: no status line
    std::string update_class;
    std::string delete_confirm_text;
    reactive::StopPropagation on_modal_click;
    bool autostart = false;
    std::uint32_t stream_delay = 0;
    bool auto_update = false;
    bool update_available = false;
    bool delete_confirm_open = false;
    bool sign_out_confirm_open = false;
    bool delete_confirm_matched = false;

    bool operator==(const SettingsView&) const = default;
};

struct SettingsLayoutProps {
    SettingsView view;
    reactive::Handler<> on_open_sign_out_confirm;
    reactive::Handler<> on_toggle_autostart;
    reactive::Handler<std::string> on_stream_delay_input;
    reactive::Handler<> on_stream_delay_down;
    reactive::Handler<> on_stream_delay_up;
    reactive::Handler<> on_toggle_chat_master;
    reactive::Handler<> on_toggle_chat_open;
    reactive::Handler<> on_toggle_chat_locked;
    reactive::Handler<> on_toggle_chat_result;
    reactive::Handler<> on_toggle_auto_update;
    reactive::Handler<> on_check_updates;
    reactive::Handler<> on_open_download_page;
    reactive::Handler<> on_open_delete_confirm;
    reactive::Handler<Language> on_choose_language;

    bool operator==(const SettingsLayoutProps&) const = default;
};

// A switch: "--on" and aria-pressed follow the value; it never changes its own look.
html::Node toggle_switch(bool on, const reactive::Handler<>& on_click);
// One switch row of the chat card.
html::Node toggle_row(std::string_view name, std::string_view description, bool on,
                      const reactive::Handler<>& on_click);
// One pill per language in value order; a click chooses that pill's language.
html::Node language_pills(Language current, const reactive::Handler<Language>& on_choose);

html::Node SettingsLayout(const SettingsLayoutProps& props);

}  // namespace plinthora::desktop_app::dashboard::settings
