/*
 * Decides whether an update exists by turning version texts into lists of numbers and comparing
 * them part by part with the built-in version. fetch_latest_version fetches and reads the
 * manifest. parse_version splits a text on dots, parse_version_part turns each piece into a
 * number, and is_newer_version compares the published list with the parsed current_version.
 */
#include "updater/updater.hpp"

#include "platform/unicode/unicode.hpp"
#include "reactive/http_send.hpp"
#include "updater/manifest.hpp"

#include <algorithm>
#include <chrono>

namespace plinthora::updater {

std::uint64_t parse_version_part(std::string_view part) {
    part = platform::unicode::trim_white_space(part);
    if (part.starts_with('+')) part.remove_prefix(1);
    if (part.empty()) return 0;
    std::uint64_t value = 0;
    for (const char c : part) {
        if (c < '0' || c > '9') return 0;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // The check comes before multiplying, because value*10+digit fits only while value is at
        // most (UINT64_MAX - digit)/10; a 20-digit part such as 99999999999999999999 therefore
        // gives 0 instead of wrapping.
        if (value > (UINT64_MAX - digit) / 10) return 0;
        value = value * 10 + digit;
    }
    return value;
}

std::vector<std::uint64_t> parse_version(std::string_view text) {
    while (text.starts_with('v')) text.remove_prefix(1);
    std::vector<std::uint64_t> parts;
    while (true) {
        const auto dot = text.find('.');
        // When no dot is found, npos as the length takes the rest of the text, and empty pieces
        // become 0: "1..2" gives {1,0,2} and "" gives {0}.
        parts.push_back(parse_version_part(text.substr(0, dot)));
        if (dot == std::string_view::npos) break;
        text.remove_prefix(dot + 1);
    }
    return parts;
}

bool is_newer_version(std::string_view published) {
    const auto theirs = parse_version(published);
    const auto ours = parse_version(current_version);
    const std::size_t length = std::max(theirs.size(), ours.size());
    for (std::size_t i = 0; i < length; ++i) {
        // Missing parts count as 0, so "0.1" equals "0.1.0" and is not newer, while an unreadable
        // "beta" parses to {0} and loses to {0,1,0} at the second part.
        const std::uint64_t a = i < theirs.size() ? theirs[i] : 0;
        const std::uint64_t b = i < ours.size() ? ours[i] : 0;
        if (a != b) return a > b;
    }
    return false;
}

reactive::Task<std::optional<std::string>> fetch_latest_version(std::string site) {
    platform::http::Request request;
    request.method = platform::http::Method::Get;
    // The URL is the site text with the manifest path appended as is; a transport failure or an
    // unreadable body gives no version.
    request.url = site + std::string(manifest_path);
    request.timeout = std::chrono::milliseconds(8000);
    const auto outcome = co_await reactive::http_send(std::move(request));
    if (!outcome) co_return std::nullopt;
    // The status does not matter: a manifest served with any status counts.
    auto manifest = read_manifest(outcome->body);
    if (!manifest) co_return std::nullopt;
    co_return std::move(manifest).value().version;
}

}  // namespace plinthora::updater
