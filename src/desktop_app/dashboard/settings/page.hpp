// The Settings page: its grid of cards and the two confirmation dialogs drawn over it (delete the
// account after typing the confirmation word; sign out). It keeps no state of its own.
#pragma once

#include "desktop_app/dashboard/settings/layout.hpp"
#include "html/node.hpp"
#include "reactive/handler.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace plinthora::desktop_app::dashboard::settings {

struct SettingsProps {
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
    reactive::Handler<std::string> on_delete_confirm_text;
    reactive::Handler<> on_close_delete_confirm;
    reactive::Handler<> on_delete_account;
    reactive::Handler<> on_close_sign_out_confirm;
    reactive::Handler<> on_sign_out;

    bool operator==(const SettingsProps&) const = default;
};

// The list box of a dialog: a head and one item per text; `neutral` tones it down.
html::Node consequences_list(std::string_view head, const std::vector<std::string_view>& items,
                             bool neutral);

html::Node Settings(const SettingsProps& props);

}  // namespace plinthora::desktop_app::dashboard::settings
