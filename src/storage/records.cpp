/*
 * Maps the two storage records onto JSON field lists and wraps the platform JSON reader and pretty
 * writer for each. The json_fields overloads, picked by a Type tag, tell json::read and
 * json::write_pretty which keys exist and which must be present; reading gives a ReadResult and
 * writing gives the text.
 */
#include "storage/records.hpp"

#include "platform/json/record.hpp"

namespace plinthora::storage {

namespace json = platform::json;
using json::optional;
using json::required;

// The four required keys must all be present when reading; avatar_url and last_sign_in may be
// missing, and the member defaults then stand.
constexpr auto json_fields(json::Type<CachedProfile>) {
    return json::fields(required("twitch_user_id", &CachedProfile::twitch_user_id),
                        required("display", &CachedProfile::display),
                        required("login", &CachedProfile::login),
                        required("initial", &CachedProfile::initial),
                        optional("avatar_url", &CachedProfile::avatar_url),
                        optional("last_sign_in", &CachedProfile::last_sign_in));
}

constexpr auto json_fields(json::Type<ChatPrefs>) {
    return json::fields(required("master", &ChatPrefs::master), required("open", &ChatPrefs::open),
                        required("locked", &ChatPrefs::locked),
                        required("result", &ChatPrefs::result));
}

json::ReadResult<CachedProfile> read_cached_profile_json(std::string_view text) {
    return json::read<CachedProfile>(text);
}

json::ReadResult<ChatPrefs> read_chat_prefs_json(std::string_view text) {
    return json::read<ChatPrefs>(text);
}

std::string write_cached_profile_json(const CachedProfile& profile) {
    return json::write_pretty(profile);
}

std::string write_chat_prefs_json(const ChatPrefs& prefs) {
    return json::write_pretty(prefs);
}

}  // namespace plinthora::storage
