// The root component's settings page: its properties from the current values, and its handlers.
#include "desktop_app/dashboard/settings/page.hpp"
#include "reactive/component.hpp"
#include "updater/updater.hpp"
#include "wrapper/app.hpp"

#include <string>

namespace plinthora::wrapper {

namespace page = desktop_app::dashboard::settings;

// Reads the session, language, update status, confirmation text and the other settings into a view
// on every render. When shown, it wraps the view with handlers that call the settings actions.
html::Node App::settings_page(bool shown) {
    // Signed out, the account name and initial show an em dash and the avatar URL is empty.
    const std::optional<Session>& session = session_.get();
    const Language language = language_.get();
    const texts::SettingsTexts& texts = texts::settings_texts(language);
    // One update line gives the view its message, its CSS class and the update-available flag, so
    // the three come from the same status.
    const hooks::settings::UpdateLine line =
        hooks::settings::update_line(settings_.update_status.get(), texts);
    // The typed confirmation text is used twice: it is shown back in the dialog, and
    // delete_confirmation_matches checks it for the current language to set
    // delete_confirm_matched.
    const std::string& typed = settings_.delete_confirm_text.get();

    page::SettingsView view{
        .account_name = session ? session->profile.display : "\u2014",
        .account_avatar = session ? session->profile.avatar_url : std::string(),
        .account_initial = session ? session->profile.initial : "\u2014",
        .language = language,
        .texts = texts,
        .chat_prefs = settings_.chat_prefs.get(),
        .version = std::string(updater::current_version),
        .update_message = line.message,
        .update_class = line.css_class,
        .delete_confirm_text = typed,
        .on_modal_click = settings_stop_,
        .autostart = settings_.autostart.get(),
        .stream_delay = settings_.stream_delay.get(),
        .auto_update = settings_.auto_update.get(),
        .update_available = line.available,
        .delete_confirm_open = settings_.delete_confirm_open.get(),
        .sign_out_confirm_open = settings_.sign_out_confirm_open.get(),
        .delete_confirm_matched = texts::delete_confirmation_matches(typed, language),
    };
    // Hidden, the page returns an empty node after all the reads above; no handler or account
    // bundle is made.
    if (!shown) return {};

    namespace actions = hooks::settings;
    // Bundles the session and screen values for the two account actions. It is captured by copy
    // into the delete and sign-out handlers, which also capture this.
    const actions::AccountValues account{session_, screen_};
    return reactive::component(
        &page::Settings,
        page::SettingsProps{
            .view = std::move(view),
            .on_open_sign_out_confirm =
                reactive::handler([this] { actions::on_open_sign_out_confirm(settings_); }),
            .on_toggle_autostart =
                reactive::handler([this] { actions::on_toggle_autostart(settings_); }),
            .on_stream_delay_input =
                reactive::handler<std::string>([this](const std::string& text) {
                    // The stream-delay, chat and auto-update handlers also pass the storage
                    // service, while the open, close and autostart handlers pass only the settings
                    // state.
                    actions::on_stream_delay_input(settings_, services_.storage, text);
                }),
            .on_stream_delay_down = reactive::handler(
                [this] { actions::on_stream_delay_down(settings_, services_.storage); }),
            .on_stream_delay_up = reactive::handler(
                [this] { actions::on_stream_delay_up(settings_, services_.storage); }),
            .on_toggle_chat_master = reactive::handler(
                [this] { actions::on_toggle_chat_master(settings_, services_.storage); }),
            .on_toggle_chat_open = reactive::handler(
                [this] { actions::on_toggle_chat_open(settings_, services_.storage); }),
            .on_toggle_chat_locked = reactive::handler(
                [this] { actions::on_toggle_chat_locked(settings_, services_.storage); }),
            .on_toggle_chat_result = reactive::handler(
                [this] { actions::on_toggle_chat_result(settings_, services_.storage); }),
            .on_toggle_auto_update = reactive::handler(
                [this] { actions::on_toggle_auto_update(settings_, services_.storage); }),
            .on_check_updates =
                reactive::handler([this] { actions::on_check_updates(settings_, services_); }),
            .on_open_download_page =
                reactive::handler([this] { actions::on_open_download_page(services_); }),
            .on_open_delete_confirm =
                reactive::handler([this] { actions::on_open_delete_confirm(settings_); }),
            .on_choose_language = reactive::handler<Language>([this](Language chosen) {
                // A chosen language is written to language_ and to storage, not to the settings
                // values.
                actions::on_choose_language(language_, services_.storage, chosen);
            }),
            .on_delete_confirm_text =
                reactive::handler<std::string>([this](const std::string& text) {
                    // Typing only updates the stored text; delete_confirm_matched in the view is
                    // computed from it again on the next render.
                    actions::on_delete_confirm_text(settings_, text);
                }),
            .on_close_delete_confirm =
                reactive::handler([this] { actions::on_close_delete_confirm(settings_); }),
            .on_delete_account = reactive::handler(
                [this, account] { actions::on_delete_account(settings_, account, services_); }),
            .on_close_sign_out_confirm =
                reactive::handler([this] { actions::on_close_sign_out_confirm(settings_); }),
            .on_sign_out = reactive::handler(
                [this, account] { actions::on_sign_out(settings_, account, services_); }),
        });
}

}  // namespace plinthora::wrapper
