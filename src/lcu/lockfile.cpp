/*
 * Finds the client's lockfile under a prefix's C: drive and takes its port and password.
 * default_wine_prefix picks the prefix from the environment, and lockfile_candidates builds three
 * fixed paths under it. read_lockfile tries those paths in order and hands the first readable
 * UTF-8 text to parse_lockfile. parse_lockfile splits the trimmed text on ':', taking the third
 * part as the port and the fourth as the password.
 */
#include "lcu/lockfile.hpp"

#include "platform/env/env.hpp"
#include "platform/files/files.hpp"
#include "platform/unicode/unicode.hpp"

#include <array>
#include <cstdlib>

namespace plinthora::lcu {
namespace {

// Decimal unsigned 16-bit: an optional "+", then one or more digits and nothing else.
std::optional<std::uint16_t> parse_port(std::string_view text) {
    // "+8080" gives 8080. "65536", "12a", "" and a lone "+" give nothing. The bound is checked
    // after every digit, so a long digit string stops before the 32-bit value could overflow.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        if (value > 65535) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::filesystem::path default_wine_prefix() {
    // An empty variable counts as unset and falls through to the next choice.
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix != nullptr && *prefix != '\0') {
        return prefix;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".wine";
    }
    // An empty path means no prefix; default_lockfile_candidates then returns no candidates rather
    // than paths relative to the working directory.
    return {};
}

std::vector<std::filesystem::path> lockfile_candidates(const std::filesystem::path& wine_prefix) {
    static constexpr std::array<std::string_view, 3> install_folders = {
        "Riot Games/League of Legends",
        "Program Files/Riot Games/League of Legends",
        "Program Files (x86)/Riot Games/League of Legends",
    };
    std::vector<std::filesystem::path> candidates;
    for (const std::string_view folder : install_folders) {
        // Order matters: read_lockfile returns at the first candidate it can read.
        candidates.push_back(wine_prefix / "drive_c" / folder / "lockfile");
    }
    return candidates;
}

std::vector<std::filesystem::path> default_lockfile_candidates() {
    const std::filesystem::path prefix = default_wine_prefix();
    if (prefix.empty()) return {};
    return lockfile_candidates(prefix);
}

std::optional<LcuConnection> parse_lockfile(std::string_view text) {
    text = platform::unicode::trim_white_space(text);
    std::array<std::string_view, 4> parts;
    // count keeps going past four, so the check below sees the real number of parts while only the
    // first four are stored.
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t colon = text.find(':', start);
        // For the last part, npos as length takes the rest of the text.
        const std::string_view part =
            text.substr(start, colon == std::string_view::npos ? text.npos : colon - start);
        if (count < parts.size()) parts[count] = part;
        ++count;
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    // Five parts need at least four colons. "a:1:8080:pw:https" gives port 8080 and password "pw";
    // a password holding ':' would be cut at it.
    if (count < 5) return std::nullopt;
    const std::optional<std::uint16_t> port = parse_port(parts[2]);
    if (!port) return std::nullopt;
    return LcuConnection{*port, std::string(parts[3])};
}

std::optional<LcuConnection> read_lockfile(const std::vector<std::filesystem::path>& candidates) {
    for (const std::filesystem::path& candidate : candidates) {
        // Read on the main loop: a pipe put in the file's place must not block it.
        const std::optional<std::string> text = platform::files::read_regular_file(candidate);
        // A missing, unreadable or non-UTF-8 file moves on to the next candidate. The first one
        // that reads is returned parsed, even when parsing fails.
        if (!text || !platform::env::is_valid_utf8(*text)) continue;
        return parse_lockfile(*text);
    }
    return std::nullopt;
}

}  // namespace plinthora::lcu
