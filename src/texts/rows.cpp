/*
 * Runtime helpers for the text tables: putting a setting into a "{}" pattern, and taking the host
 * of a URL or the domain of an address for display.
 */
#include "texts/rows.hpp"

namespace plinthora::texts::detail {

std::string fill(std::string_view pattern, std::string_view value) {
    const auto at = pattern.find(setting_marker);
    if (at == std::string_view::npos) return std::string(pattern);
    std::string text;
    // The reserve is exact for one marker: "Visit {}" (8 bytes) with "x.io" (4) gives 8 - 2 + 4 =
    // 10. Patterns without the marker have already returned.
    text.reserve(pattern.size() - setting_marker.size() + value.size());
    text.append(pattern.substr(0, at));
    text.append(value);
    text.append(pattern.substr(at + setting_marker.size()));
    return text;
}

std::string_view host_of(std::string_view url) {
    if (const auto scheme = url.find("://"); scheme != std::string_view::npos) {
        url.remove_prefix(scheme + 3);
    }
    url = url.substr(0, url.find_first_of("/?#"));
    if (const auto user = url.rfind('@'); user != std::string_view::npos) {
        url.remove_prefix(user + 1);
    }
    if (url.starts_with('[')) {  // an IPv6 literal keeps its brackets
        const auto close = url.find(']');
        return close == std::string_view::npos ? url : url.substr(0, close + 1);
    }
    // The port is cut at the first colon, so "api.example:8443" gives "api.example".
    return url.substr(0, url.find(':'));
}

std::string_view email_domain(std::string_view address) {
    const auto at = address.rfind('@');
    return at == std::string_view::npos ? address : address.substr(at + 1);
}

}  // namespace plinthora::texts::detail
