// The CSS font-face rule of one shipped font file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plinthora::format {

// One rule on one line with "font-display:swap" and the file's served URL as its woff2 source.
// `file` is the font's declared path under the assets ("fonts/Tektur-700.woff2"); `style` is
// "normal" or "italic".
std::string font_face_rule(std::string_view family, std::string_view style, std::uint16_t weight,
                           std::string_view file);

}  // namespace plinthora::format
