// One argument quoted for /bin/sh, for the few tools tests start through a command line
// (xdotool, import): the text reaches the tool as one word, whatever it holds.
#pragma once

#include <string>
#include <string_view>

namespace plinthora::testing {

inline std::string shell_quoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

}  // namespace plinthora::testing
