// The font-face rule of a shipped font.
#include "format/font_face_rule.hpp"

#include "shell/asset_manifest.hpp"

namespace plinthora::format {

// Writes the declaration in a fixed order with the weight as decimal digits, so weight 700 and
// style "italic" give "font-style:italic;font-weight:700".
std::string font_face_rule(std::string_view family, std::string_view style, std::uint16_t weight,
                           std::string_view file) {
    std::string rule = "@font-face{font-family:'";
    rule += family;
    rule += "';font-style:";
    rule += style;
    rule += ";font-weight:";
    rule += std::to_string(weight);
    rule += ";font-display:swap;src:url(\"";
    // When shell::asset_url has no value for `file`, value_or leaves the source as url("") and the
    // rule is still returned.
    rule += shell::asset_url(file).value_or("");
    rule += "\") format('woff2');}";
    return rule;
}

}  // namespace plinthora::format
