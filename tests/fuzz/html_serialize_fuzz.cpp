// Any text put into an element tree comes out inert: valid UTF-8, no markup character inside a
// text or attribute value, and the element structure unchanged.
#include "html/node.hpp"
#include "html/serialize.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The default argument takes the caller's line, so the message points at the failed check.
void check(bool condition, int line = __builtin_LINE()) {
    if (!condition) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}

// The part of `out` between prefix and suffix, which must frame it exactly.
std::string_view inner(std::string_view out, std::string_view prefix, std::string_view suffix) {
    // The frame must fit before it is cut off.
    check(out.size() >= prefix.size() + suffix.size());
    check(out.substr(0, prefix.size()) == prefix);
    check(out.substr(out.size() - suffix.size()) == suffix);
    return out.substr(prefix.size(), out.size() - prefix.size() - suffix.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using plinthora::html::Element;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The text takes the first half; on odd sizes the value gets the extra byte.
    const auto half = input.size() / 2;
    const std::string_view text = input.substr(0, half);
    const std::string_view value = input.substr(half);

    const std::string out =
        plinthora::html::serialize(Element("p").attr("title", value).text(text));
    // Serialized output equal to its repaired form holds nothing invalid.
    check(plinthora::html::valid_utf8(out) == out);
    // The value holds no double quote (checked below), so the first `">` closes the title
    // attribute.
    const auto close = out.find("\">");
    check(close != std::string::npos);
    const std::string_view attribute =
        inner(std::string_view(out).substr(0, close + 1), "<p title=\"", "\"");
    check(attribute.find_first_of("<>\"'") == std::string_view::npos);
    // After `">` comes only the text, then the closing tag.
    const std::string_view body = inner(std::string_view(out).substr(close + 2), "", "</p>");
    check(body.find_first_of("<>") == std::string_view::npos);
    check(body.find('\0') == std::string_view::npos);

    // These elements keep their text raw rather than as markup. A `<` inside could close them
    // early, so none may remain.
    for (const char* raw : {"style", "textarea", "script", "title"}) {
        const std::string tag(raw);
        const std::string framed = plinthora::html::serialize(Element(tag).text(text));
        const std::string_view content = inner(framed, "<" + tag + ">", "</" + tag + ">");
        check(content.find('<') == std::string_view::npos);
        check(plinthora::html::valid_utf8(framed) == framed);
    }
    return 0;
}
