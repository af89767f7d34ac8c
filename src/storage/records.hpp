// The records of the two local JSON files: the last signed-in account and the chat switches.
#pragma once

#include "platform/json/result.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace plinthora::storage {

// `profile.json`
struct CachedProfile {
    std::string twitch_user_id;     // required
    std::string display;            // required
    std::string login;              // required
    std::string initial;            // required: first character of the display name, upper-cased
    std::string avatar_url;         // default empty
    std::int64_t last_sign_in = 0;  // default 0: Unix ms

    bool operator==(const CachedProfile&) const = default;
};

// `chat.json`: the four chat announcement switches, all required when read. The member
// defaults are what every caller uses when the file is absent or invalid.
struct ChatPrefs {
    bool master = true;  // gates every chat line
    bool open = true;
    bool locked = true;
    bool result = true;

    bool operator==(const ChatPrefs&) const = default;
};

platform::json::ReadResult<CachedProfile> read_cached_profile_json(std::string_view text);
platform::json::ReadResult<ChatPrefs> read_chat_prefs_json(std::string_view text);

// The files' pretty form: two-space indent, no newline at the end.
std::string write_cached_profile_json(const CachedProfile& profile);
std::string write_chat_prefs_json(const ChatPrefs& prefs);

}  // namespace plinthora::storage
