#include "hooks/settings/settings.hpp"

namespace plinthora::hooks::settings {

bool load_autostart() {
    return false;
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

SettingsValues make_settings_values(const shared::Services& services) {
    SettingsValues values;
    values.autostart.set(load_autostart());
    values.stream_delay.set(load_stream_delay(services.storage));
    values.chat_prefs.set(load_chat_prefs(services.storage));
    values.auto_update.set(load_auto_update(services.storage));
    return values;
}

void check_updates_on_start(const SettingsValues& values, const shared::Services& services) {
    (void)services;
    if (!values.auto_update.peek()) return;
    values.update_status.set(UpdateStatus{UpdateChecking{}});
}

}  // namespace plinthora::hooks::settings
