/*
 * Helpers behind the JSON record templates: quoting keys, prefixing a nested read error with where
 * it happened, testing that a text opens an object or array, and writing trees out as UTF-8 text.
 */
#include "platform/json/record.hpp"

namespace plinthora::platform::json::detail {

// Built with append: g++ 12 warns falsely (-Wrestrict) on chains of operator+.
std::string quoted(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 2);
    out.append(1, '"').append(key).append(1, '"');
    return out;
}

std::string within(std::string_view key, const std::string& inner) {
    std::string out = quoted(key);
    out.append(": ").append(inner);
    return out;
}

std::string within(std::size_t index, const std::string& inner) {
    std::string out;
    // within(2, "expected a string") gives "[2]: expected a string"; with a key it gives "\"id\":
    // ...". The key is not escaped.
    out.append(1, '[').append(std::to_string(index)).append("]: ").append(inner);
    return out;
}

bool starts_as_record(std::string_view text) {
    for (const char c : text) {
        // Only JSON white space is skipped; an empty or all-blank text is not a record.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        return c == '{' || c == '[';
    }
    return false;
}

std::string dump(const nlohmann::ordered_json& value, int indent) {
    // Non-ASCII text stays raw UTF-8, and invalid UTF-8 is replaced by U+FFFD instead of throwing;
    // an indent of -1 means compact.
    return value.dump(indent, ' ', /*ensure_ascii=*/false,
                      nlohmann::ordered_json::error_handler_t::replace);
}

std::string dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace plinthora::platform::json::detail
