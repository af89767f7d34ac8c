/*
 * Builds display texts from names. Initials are built from Unicode scalar values through the
 * unicode helpers, so they are cut by characters, not bytes. A champion portrait URL is the
 * settings' image base plus the champion percent-encoded into one path segment. Role texts go
 * through two steps: role_icon turns the backend text into an enum value, and role_icon_path turns
 * that value into a relative asset path.
 */
#include "format/names.hpp"

#include "format/unicode.hpp"

#include <vector>

namespace plinthora::format {

std::string initials(std::string_view name) {
    const auto chars = code_points(name);

    std::vector<char32_t> picked;
    std::size_t words = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // A word starts at a non-space character that is the first one or follows a space, so "
        // Lee  Sin " picks "L" and "S".
        const bool starts_word = !is_space(chars[i]) && (i == 0 || is_space(chars[i - 1]));
        if (starts_word) {
            ++words;
            picked.push_back(chars[i]);
        }
    }
    if (words < 2) {
        // One word or none: the name's own first two characters, blanks included.
        picked.assign(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(
                                                         std::min<std::size_t>(2, chars.size())));
    }

    // Upper-case first, then cut: one character can become several.
    std::string out;
    // Counts output scalar values rather than input characters, so "ßa" (one word, picked "ß" and
    // "a") gives "S", "S", "A" and stops at three.
    std::size_t kept = 0;
    for (const char32_t c : picked) {
        // upper_case may return several characters for one input, and each of them counts toward
        // the limit of three.
        for (const char32_t u : code_points(upper_case(c))) {
            if (kept == 3) return out;
            append_utf8(out, u);
            ++kept;
        }
    }
    return out;
}

namespace {

// RFC 3986 unreserved characters pass; every other byte becomes %XX, so the name stays one path
// segment whatever it holds ("/", "?", "#", "%", blanks, quotes, non-ASCII).
void append_path_segment(std::string& out, std::string_view segment) {
    constexpr std::string_view hex = "0123456789ABCDEF";
    for (const char c : segment) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // High nibble first, then low nibble: "/" (0x2F) becomes "%2F" and a space (0x20)
            // becomes "%20".
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
}

}  // namespace

std::string champion_icon_url(std::string_view champion, const platform::BuildSettings& settings) {
    // "." and ".." are dot segments that URL parsers resolve away, encoded or not: no portrait.
    if (champion.empty() || champion == "." || champion == "..") return {};
    constexpr std::string_view middle = "/latest/champion/";
    constexpr std::string_view tail = "/square";
    std::string url;
    // Reserves for the worst case, where every champion byte is encoded as three characters.
    url.reserve(settings.champion_image_base.size() + middle.size() + 3 * champion.size() +
                tail.size());
    url.append(settings.champion_image_base).append(middle);
    append_path_segment(url, champion);
    url.append(tail);
    return url;
}

std::string champion_icon_url(std::string_view champion) {
    return champion_icon_url(champion, platform::build_settings());
}

// Exact, case-sensitive comparisons: "top" or "Top" gives no icon.
std::optional<RoleIcon> role_icon(std::string_view role) {
    if (role == "TOP") return RoleIcon::Top;
    if (role == "JUNGLE") return RoleIcon::Jungle;
    if (role == "MID") return RoleIcon::Mid;
    if (role == "BOT") return RoleIcon::Bot;
    if (role == "SUPPORT") return RoleIcon::Support;
    return std::nullopt;
}

std::string_view role_icon_path(RoleIcon icon) {
    switch (icon) {
        case RoleIcon::Top:
            return "icons/roles/top.png";
        case RoleIcon::Jungle:
            return "icons/roles/jungle.png";
        case RoleIcon::Mid:
            return "icons/roles/mid.png";
        case RoleIcon::Bot:
            return "icons/roles/bot.png";
        case RoleIcon::Support:
            return "icons/roles/support.png";
    }
    // Reached only for a value outside the five named cases, which then uses the top icon.
    return "icons/roles/top.png";
}

}  // namespace plinthora::format
