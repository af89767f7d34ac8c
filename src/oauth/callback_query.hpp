// Reading the sign-in callback the browser brings back: the request target's query, decoded
// leniently, and the decision whether it carries a good authorization code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plinthora::oauth {

// What a callback listener hands to the sign-in task: the authorization code (possibly empty)
// on success, nothing on failure.
struct CallbackResult {
    std::optional<std::string> code;

    bool succeeded() const { return code.has_value(); }
    bool operator==(const CallbackResult&) const = default;
};

// The three query values the callback looks at; a later occurrence of a key replaces an earlier
// one.
struct CallbackQuery {
    std::optional<std::string> code;
    std::optional<std::string> state;
    std::optional<std::string> error;
};

// Decodes one query value: "%" and two hexadecimal digits become that byte, any other "%" stays,
// "+" becomes a space; invalid UTF-8 in the result is replaced by U+FFFD.
std::string decode_query_value(std::string_view value);

// The query of a request target (the text after its first "?"), split on "&" and "="; keys are
// compared as sent, without decoding.
CallbackQuery parse_callback_query(std::string_view target);

// True when the target is the callback's: it begins with "/callback".
bool is_callback_target(std::string_view target);

// True when the query's state is byte-for-byte the expected one (never for an empty expected
// state): the callback then belongs to this attempt.
bool carries_expected_state(const CallbackQuery& query, std::string_view expected_state);

// The callback's verdict: an error, or a state that is absent or not byte-for-byte the expected
// one, or an absent code, fail; otherwise the code is the result. An empty expected state fails
// every callback.
CallbackResult decide_callback(const CallbackQuery& query, std::string_view expected_state);

}  // namespace plinthora::oauth
