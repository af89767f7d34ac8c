// The Settings page's state: the eight settings values with their initial values read from the
// user's files, the update checks, and the page's actions with their steps and tasks. Actions run
// in their handlers on the main thread; each file-backed value is set first and written second,
// so it holds for the running program even when its file cannot be written.
#pragma once

#include "context/login.hpp"
#include "hooks/shared/services.hpp"
#include "platform/autostart/autostart.hpp"
#include "reactive/signal.hpp"
#include "reactive/task.hpp"
#include "shared_types.hpp"
#include "storage/records.hpp"
#include "texts/texts.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plinthora::hooks::settings {

// Rows 9-13 and 15-17 of the root component's creation order (member order is creation order).
struct SettingsValues {
    reactive::Signal<bool> autostart{false};
    reactive::Signal<std::uint32_t> stream_delay{0};
    reactive::Signal<storage::ChatPrefs> chat_prefs{storage::ChatPrefs{}};
    reactive::Signal<bool> auto_update{true};
    reactive::Signal<UpdateStatus> update_status{UpdateStatus{UpdateIdle{}}};
    reactive::Signal<bool> delete_confirm_open{false};
    reactive::Signal<bool> sign_out_confirm_open{false};
    reactive::Signal<std::string> delete_confirm_text{std::string()};
};

// What signing out changes besides the stored account: the session and the screen.
struct AccountValues {
    context::login::SessionValue session;
    reactive::Signal<AppScreen> screen;
};

// The initial-value readers; none fails: what cannot be read gives the default.
bool load_autostart();
std::uint32_t load_stream_delay(const storage::Storage& storage);
storage::ChatPrefs load_chat_prefs(const storage::Storage& storage);
bool load_auto_update(const storage::Storage& storage);

// The values with their initial values, in creation order.
SettingsValues make_settings_values(const shared::Services& services);

// On the first render only: with automatic updates on, marks the status Checking and starts
// the update check.
void check_updates_on_start(const SettingsValues& values, const shared::Services& services);

// ---- the page's actions ----

// The start-up registration the switch works on: the desktop session's, unless a test sets
// another in its place.
struct AutostartRegistration {
    std::function<std::optional<platform::autostart::AutostartEntry>()> entry =
        platform::autostart::autostart_entry;
    std::function<bool(const platform::autostart::AutostartEntry&)> enable =
        platform::autostart::enable;
    std::function<bool(const platform::autostart::AutostartEntry&)> disable =
        platform::autostart::disable;
    std::function<std::optional<bool>(const platform::autostart::AutostartEntry&)> is_enabled =
        platform::autostart::is_enabled;
};

void on_toggle_autostart(const SettingsValues& values,
                         const AutostartRegistration& registration = {});
void on_stream_delay_down(const SettingsValues& values, const storage::Storage& storage);
void on_stream_delay_up(const SettingsValues& values, const storage::Storage& storage);
// The field's text: trimmed, a decimal number; not a number is 0, above 10 is 10. An empty text
// (the field cleared on the way to the next digit) changes nothing.
void on_stream_delay_input(const SettingsValues& values, const storage::Storage& storage,
                           std::string_view text);
void on_toggle_chat_master(const SettingsValues& values, const storage::Storage& storage);
void on_toggle_chat_open(const SettingsValues& values, const storage::Storage& storage);
void on_toggle_chat_locked(const SettingsValues& values, const storage::Storage& storage);
void on_toggle_chat_result(const SettingsValues& values, const storage::Storage& storage);
void on_toggle_auto_update(const SettingsValues& values, const storage::Storage& storage);
// Refused while a check runs.
void on_check_updates(const SettingsValues& values, const shared::Services& services);
void on_open_download_page(const shared::Services& services);
void on_choose_language(const reactive::Signal<Language>& language, const storage::Storage& storage,
                        Language chosen);
void on_open_delete_confirm(const SettingsValues& values);
void on_delete_confirm_text(const SettingsValues& values, std::string text);
void on_close_delete_confirm(const SettingsValues& values);
void on_delete_account(const SettingsValues& values, const AccountValues& account,
                       const shared::Services& services);
void on_open_sign_out_confirm(const SettingsValues& values);
void on_close_sign_out_confirm(const SettingsValues& values);
void on_sign_out(const SettingsValues& values, const AccountValues& account,
                 const shared::Services& services);

// ---- steps and tasks ----

enum class Step : std::uint8_t { Down, Up };
void step_stream_delay(const SettingsValues& values, const storage::Storage& storage, Step step);
// Closes the dialog and empties the typed word, so a reopened dialog starts empty.
void close_delete_confirm(const SettingsValues& values);

// The published version from the product site: Available when newer, UpToDate otherwise,
// Failed when none could be read.
reactive::Task<void> update_check_task(reactive::Signal<UpdateStatus> status, std::string site);
reactive::Task<void> update_check_on_start_task(reactive::Signal<UpdateStatus> status,
                                                std::string site);

// Signs out on this device once the backend has confirmed the deletion (a 2xx reply), or at
// once without a token. A refused or unanswered request leaves the streamer signed in, so they
// are never told an account is gone that is not.
reactive::Task<void> delete_account_task(std::optional<std::string> session_token,
                                         AccountValues account, storage::Storage storage);
// Revokes the session on the backend, then signs out on this device whatever the answer.
reactive::Task<void> revoke_session_task(std::optional<std::string> session_token,
                                         AccountValues account, storage::Storage storage);

// Forgets the stored account, drops the session and shows the fresh sign-in screen. Doing it a
// second time only repeats the first.
void sign_out_locally(const AccountValues& account, const storage::Storage& storage);

// ---- what the page shows of the state ----

// The update status line: its text (empty: no line), its class, and whether to offer the
// download.
struct UpdateLine {
    std::string message;
    std::string css_class;
    bool available = false;

    bool operator==(const UpdateLine&) const = default;
};
UpdateLine update_line(const UpdateStatus& status, const texts::SettingsTexts& texts);

}  // namespace plinthora::hooks::settings
