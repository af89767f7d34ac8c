// The League client's lockfile: where it is looked for and what the program takes from it (the
// port and password of the client's local API).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::lcu {

// The client's local API for this run of the client. The password is the client's secret: it is
// never stored, logged or shown.
struct LcuConnection {
    std::uint16_t port = 0;
    std::string password;
};

// The Wine prefix the League client runs in: $WINEPREFIX, else $HOME/.wine; empty when neither
// is set.
std::filesystem::path default_wine_prefix();

// The lockfile candidates under a Wine prefix's C: drive, in search order.
std::vector<std::filesystem::path> lockfile_candidates(const std::filesystem::path& wine_prefix);

// The candidates under the default Wine prefix (none when there is no prefix).
std::vector<std::filesystem::path> default_lockfile_candidates();

// Reads one lockfile text: at least five ":"-separated parts after trimming, the third a decimal
// port, the fourth the password.
std::optional<LcuConnection> parse_lockfile(std::string_view text);

// The first candidate that reads whole as UTF-8 is parsed; a malformed one ends the search.
std::optional<LcuConnection> read_lockfile(
    const std::vector<std::filesystem::path>& candidates = default_lockfile_candidates());

}  // namespace plinthora::lcu
