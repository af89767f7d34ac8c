/*
 * The Settings page's actions, initial values and update line. Most actions read a signal with
 * peek, set the new value on the signal and then save it to storage, or mark a status and start a
 * task with reactive::spawn. Both update checks share check_for_update, which sets the status
 * signal; update_line turns that status into text, class and download flag. The delete and revoke
 * tasks take the session token as it was at the click, ask the backend, and end in
 * sign_out_locally; delete stops short of signing out when the backend refuses, revoke signs out
 * whatever the reply.
 */
#include "hooks/settings/settings.hpp"

#include "ebs_client/ebs_client.hpp"
#include "platform/autostart/autostart.hpp"
#include "reactive/runtime.hpp"
#include "updater/updater.hpp"

#include <utility>
#include <variant>

namespace plinthora::hooks::settings {
namespace {

namespace autostart = platform::autostart;

// Text indices of the update line.
constexpr std::size_t checking_text = 24;
constexpr std::size_t up_to_date_text = 25;
constexpr std::size_t available_text = 26;
constexpr std::size_t failed_text = 28;

// The signal is set before the save, so the new delay holds for the running program even when its
// file cannot be written.
void set_delay(const SettingsValues& values, const storage::Storage& storage,
               std::uint32_t minutes) {
    values.stream_delay.set(minutes);
    storage.save_stream_delay(minutes);
}

// Works on a copy taken with peek, so `flip` changes one field while the others keep their values;
// the whole struct is then set and saved.
template <class Flip>
void change_chat_prefs(const SettingsValues& values, const storage::Storage& storage, Flip flip) {
    storage::ChatPrefs prefs = values.chat_prefs.peek();
    flip(prefs);
    values.chat_prefs.set(prefs);
    storage.save_chat_prefs(prefs);
}

// Read when the action runs, so the task sends the token of the session current at the click.
// Signed out gives nullopt, and the account tasks then skip the backend and only sign out locally.
std::optional<std::string> current_token(const context::login::SessionValue& session) {
    const std::optional<Session>& current = session.peek();
    if (!current) return std::nullopt;
    return current->session_token;
}

// Three outcomes: no version read gives Failed, a newer one gives Available carrying the published
// text as it came, anything else gives UpToDate.
reactive::Task<void> check_for_update(reactive::Signal<UpdateStatus> status, std::string site) {
    const std::optional<std::string> published =
        co_await updater::fetch_latest_version(std::move(site));
    if (!published) {
        status.set(UpdateStatus{UpdateFailed{}});
    } else if (updater::is_newer_version(*published)) {
        status.set(UpdateStatus{UpdateAvailable{*published}});
    } else {
        status.set(UpdateStatus{UpdateUpToDate{}});
    }
}

// The published text may carry its own "v"; the line adds one of its own.
std::string_view without_v(std::string_view version) {
    // Either case of the letter is dropped: "v1.4" and "V1.4" both give "1.4", so the line shows
    // "v1.4" and never "vv1.4". An empty text stays empty.
    if (!version.empty() && (version.front() == 'v' || version.front() == 'V')) {
        version.remove_prefix(1);
    }
    return version;
}

}  // namespace

// No registration entry, or a state that cannot be read, both count as off.
bool load_autostart() {
    const std::optional<autostart::AutostartEntry> entry = autostart::autostart_entry();
    if (!entry) return false;
    return autostart::is_enabled(*entry).value_or(false);
}

std::uint32_t load_stream_delay(const storage::Storage& storage) {
    return storage.read_stream_delay().value_or(0);
}

storage::ChatPrefs load_chat_prefs(const storage::Storage& storage) {
    return storage.read_chat_prefs().value_or(storage::ChatPrefs{});
}

bool load_auto_update(const storage::Storage& storage) {
    return storage.read_auto_update();
}

// The values are set in member order, each from a reader that falls back to its default.
SettingsValues make_settings_values(const shared::Services& services) {
    SettingsValues values;
    values.autostart.set(load_autostart());
    values.stream_delay.set(load_stream_delay(services.storage));
    values.chat_prefs.set(load_chat_prefs(services.storage));
    values.auto_update.set(load_auto_update(services.storage));
    return values;
}

void check_updates_on_start(const SettingsValues& values, const shared::Services& services) {
    if (!values.auto_update.peek()) return;
    // Checking is set before the task starts, so the line shows the check at once and
    // on_check_updates refuses a second check while this one runs.
    values.update_status.set(UpdateStatus{UpdateChecking{}});
    reactive::spawn(
        update_check_on_start_task(values.update_status, services.settings.product_site));
}

void on_toggle_autostart(const SettingsValues& values, const AutostartRegistration& registration) {
    const bool was_on = values.autostart.peek();
    const std::optional<autostart::AutostartEntry> entry = registration.entry();
    // Without an entry nothing is tried and the switch shows off.
    if (!entry) {
        values.autostart.set(false);
        return;
    }
    // A failed change shows as whatever the registration reads back.
    if (was_on) {
        (void)registration.disable(*entry);
    } else {
        (void)registration.enable(*entry);
    }
    // The switch shows the state read back after the change. Example: off, enable fails, read-back
    // gives false, so the switch stays off. When the state cannot be read, the change is assumed
    // to have worked (`!was_on`).
    values.autostart.set(registration.is_enabled(*entry).value_or(!was_on));
}

void on_stream_delay_down(const SettingsValues& values, const storage::Storage& storage) {
    step_stream_delay(values, storage, Step::Down);
}

void on_stream_delay_up(const SettingsValues& values, const storage::Storage& storage) {
    step_stream_delay(values, storage, Step::Up);
}

void on_stream_delay_input(const SettingsValues& values, const storage::Storage& storage,
                           std::string_view text) {
    // A text that does not parse stores 0.
    if (text.empty()) return;
    set_delay(values, storage, storage::parse_stream_delay(text).value_or(0));
}

void on_toggle_chat_master(const SettingsValues& values, const storage::Storage& storage) {
    change_chat_prefs(values, storage, [](storage::ChatPrefs& p) { p.master = !p.master; });
}

void on_toggle_chat_open(const SettingsValues& values, const storage::Storage& storage) {
    change_chat_prefs(values, storage, [](storage::ChatPrefs& p) { p.open = !p.open; });
}

void on_toggle_chat_locked(const SettingsValues& values, const storage::Storage& storage) {
    change_chat_prefs(values, storage, [](storage::ChatPrefs& p) { p.locked = !p.locked; });
}

void on_toggle_chat_result(const SettingsValues& values, const storage::Storage& storage) {
    change_chat_prefs(values, storage, [](storage::ChatPrefs& p) { p.result = !p.result; });
}

void on_toggle_auto_update(const SettingsValues& values, const storage::Storage& storage) {
    // Only the preference changes and is saved; turning it on does not start a check.
    const bool enabled = !values.auto_update.peek();
    values.auto_update.set(enabled);
    storage.save_auto_update(enabled);
}

void on_check_updates(const SettingsValues& values, const shared::Services& services) {
    // A second click during a running check does nothing, so only one check task runs at a time.
    if (std::holds_alternative<UpdateChecking>(values.update_status.peek())) return;
    values.update_status.set(UpdateStatus{UpdateChecking{}});
    reactive::spawn(update_check_task(values.update_status, services.settings.product_site));
}

void on_open_download_page(const shared::Services& services) {
    // Nothing happens when no opener is set; whether the opener succeeded is ignored.
    if (services.open_uri) (void)services.open_uri(services.settings.product_site + "/#download");
}

void on_choose_language(const reactive::Signal<Language>& language, const storage::Storage& storage,
                        Language chosen) {
    language.set(chosen);
    storage.save_locale(chosen);
}

void on_open_delete_confirm(const SettingsValues& values) {
    values.delete_confirm_open.set(true);
}

void on_delete_confirm_text(const SettingsValues& values, std::string text) {
    values.delete_confirm_text.set(std::move(text));
}

void on_close_delete_confirm(const SettingsValues& values) {
    close_delete_confirm(values);
}

void on_delete_account(const SettingsValues& values, const AccountValues& account,
                       const shared::Services& services) {
    // The dialog is closed and its typed word emptied before the task starts, so the result does
    // not depend on the dialog's state.
    close_delete_confirm(values);
    reactive::spawn(delete_account_task(current_token(account.session), account, services.storage));
}

void on_open_sign_out_confirm(const SettingsValues& values) {
    values.sign_out_confirm_open.set(true);
}

void on_close_sign_out_confirm(const SettingsValues& values) {
    values.sign_out_confirm_open.set(false);
}

void on_sign_out(const SettingsValues& values, const AccountValues& account,
                 const shared::Services& services) {
    values.sign_out_confirm_open.set(false);
    reactive::spawn(revoke_session_task(current_token(account.session), account, services.storage));
}

void step_stream_delay(const SettingsValues& values, const storage::Storage& storage, Step step) {
    const std::uint32_t now = values.stream_delay.peek();
    // Up stops at storage::max_stream_delay_minutes and Down stops at 0, so the unsigned value
    // never wraps. Examples: 3 Up gives 4, the maximum Up stays at the maximum, 0 Down stays 0.
    // Each step saves, even when the value is unchanged.
    const std::uint32_t next = step == Step::Up ? (now >= storage::max_stream_delay_minutes
                                                       ? storage::max_stream_delay_minutes
                                                       : now + 1)
                                                : (now == 0 ? 0 : now - 1);
    set_delay(values, storage, next);
}

void close_delete_confirm(const SettingsValues& values) {
    values.delete_confirm_open.set(false);
    values.delete_confirm_text.set(std::string());
}

reactive::Task<void> update_check_task(reactive::Signal<UpdateStatus> status, std::string site) {
    co_await check_for_update(std::move(status), std::move(site));
}

reactive::Task<void> update_check_on_start_task(reactive::Signal<UpdateStatus> status,
                                                std::string site) {
    co_await check_for_update(std::move(status), std::move(site));
}

reactive::Task<void> delete_account_task(std::optional<std::string> session_token,
                                         AccountValues account, storage::Storage storage) {
    // Without a token there is nothing to ask the backend, and the device signs out at once.
    if (session_token) {
        const ebs_client::EbsResult<void> deleted =
            co_await ebs_client::delete_account(std::move(*session_token));
        // A failed reply ends the task here, leaving the stored account, session and screen as
        // they were.
        if (!deleted.ok()) co_return;
    }
    sign_out_locally(account, storage);
}

reactive::Task<void> revoke_session_task(std::optional<std::string> session_token,
                                         AccountValues account, storage::Storage storage) {
    if (session_token) {
        const ebs_client::EbsResult<void> revoked =
            co_await ebs_client::revoke_session(std::move(*session_token));
        (void)revoked;  // the device signs out whatever the backend said
    }
    sign_out_locally(account, storage);
}

void sign_out_locally(const AccountValues& account, const storage::Storage& storage) {
    // The stored account is cleared before the session and screen change, so what the user sees
    // follows the stored state.
    storage.clear_stored_account();
    account.session.set(std::nullopt);
    // The screen becomes a newly built ScreenLogin, whatever login view was shown before.
    account.screen.update(
        [](AppScreen& screen) { screen.emplace<ScreenLogin>(); });  // starts Fresh
}

// Idle gives an empty message with the plain class, so no line shows. Available builds the text
// plus "v" plus the version without its own prefix, and is the only case that offers the download.
// The final branch covers every other alternative, Failed included.
UpdateLine update_line(const UpdateStatus& status, const texts::SettingsTexts& texts) {
    constexpr std::string_view plain = "settings__update-status";
    return std::visit(
        [&](const auto& s) -> UpdateLine {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, UpdateIdle>) {
                return {std::string(), std::string(plain), false};
            } else if constexpr (std::is_same_v<S, UpdateChecking>) {
                return {std::string(texts[checking_text]), std::string(plain), false};
            } else if constexpr (std::is_same_v<S, UpdateUpToDate>) {
                return {std::string(texts[up_to_date_text]),
                        "settings__update-status settings__update-status--ok", false};
            } else if constexpr (std::is_same_v<S, UpdateAvailable>) {
                std::string message(texts[available_text]);
                message.append("v").append(without_v(s.version));
                return {std::move(message),
                        "settings__update-status settings__update-status--avail", true};
            } else {
                return {std::string(texts[failed_text]),
                        "settings__update-status settings__update-status--fail", false};
            }
        },
        status);
}

}  // namespace plinthora::hooks::settings
