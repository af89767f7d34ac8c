/*
 * Serves the version manifest and generated champion portraits from a single WireServer handler.
 * For a portrait request, the name is cut from between the fixed prefix and suffix and
 * percent-decoded. It is then turned into an SVG whose background hue comes from a hash of the
 * name and whose text is the name's initials. Any other GET path gets 404, and any other method
 * gets 405.
 */
#include "fakes/fake_web_sites.hpp"

#include <cctype>
#include <functional>

namespace plinthora::fakes {
namespace {

constexpr std::string_view portrait_prefix = "/latest/champion/";
constexpr std::string_view portrait_suffix = "/square";

// Returns -1 for anything that is not a hex digit, which percent_decoded uses to copy such text
// unchanged.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percent_decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Example: 'Lee%20Sin' decodes to 'Lee Sin'; a '%' not followed by two hex digits, as in
        // '%zz', is copied literally.
        if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
            hex_value(text[i + 2]) >= 0) {
            out += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The first letter of the first two words ("Lee Sin": LS), or the first two letters of one word
// ("Ahri": AH); letters and digits only, so the text needs no escaping.
std::string initials(std::string_view name) {
    std::string letters;
    bool word_start = true;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (!std::isalnum(byte)) {
            // Only a space starts a new word. 'Dr. Mundo' gives DM, but the apostrophe in 'Kai'Sa'
            // does not start a word, which leaves one letter and falls back to KA.
            word_start = byte == ' ';
            continue;
        }
        if (word_start && letters.size() < 2) letters += static_cast<char>(std::toupper(byte));
        word_start = false;
    }
    if (letters.size() < 2) {
        letters.clear();
        for (const char c : name) {
            const auto byte = static_cast<unsigned char>(c);
            if (std::isalnum(byte) && letters.size() < 2) {
                letters += static_cast<char>(std::toupper(byte));
            }
        }
    }
    // A name with no letters or digits, including an empty one, shows '?'.
    return letters.empty() ? "?" : letters;
}

}  // namespace

std::string portrait_svg(std::string_view champion) {
    // std::hash output depends on the standard library, so the hue (0 to 359) is stable within one
    // build but not across implementations.
    const auto hue = std::hash<std::string_view>{}(champion) % 360;
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"120\" "
           "viewBox=\"0 0 120 120\"><rect width=\"120\" height=\"120\" fill=\"hsl(" +
           std::to_string(hue) +
           ",42%,34%)\"/><text x=\"60\" y=\"76\" font-family=\"sans-serif\" font-size=\"46\" "
           "font-weight=\"700\" fill=\"#ffffff\" text-anchor=\"middle\">" +
           initials(champion) + "</text></svg>";
}

FakeWebSites::FakeWebSites(std::uint16_t port)
    : server_(
          [](const RecordedRequest& request) {
              const std::string path = request.path();
              if (request.method != "GET") return Reply{.status = 405};
              if (path == "/version.json") {
                  return Reply{.headers = {{"Content-Type", "application/json"}},
                               .body = R"({"version":"0.1.0"})"};
              }
              // The size check requires at least one character of name, so
              // '/latest/champion//square' falls through to 404.
              if (path.starts_with(portrait_prefix) && path.ends_with(portrait_suffix) &&
                  path.size() > portrait_prefix.size() + portrait_suffix.size()) {
                  const std::string_view name = std::string_view(path).substr(
                      portrait_prefix.size(),
                      path.size() - portrait_prefix.size() - portrait_suffix.size());
                  return Reply{.headers = {{"Content-Type", "image/svg+xml"},
                                           {"Cache-Control", "max-age=3600"}},
                               .body = portrait_svg(percent_decoded(name))};
              }
              return Reply{.status = 404};
          },
          port) {}

}  // namespace plinthora::fakes
