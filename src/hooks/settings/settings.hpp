// The Settings page's state: the eight settings values with their initial values read from the
// user's files, and the update check at start.
#pragma once

#include "context/types.hpp"
#include "hooks/shared/services.hpp"
#include "reactive/signal.hpp"
#include "storage/records.hpp"

#include <cstdint>
#include <string>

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

}  // namespace plinthora::hooks::settings
