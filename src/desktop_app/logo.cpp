/*
 * Returns the logo mark as one fixed inline SVG; the props are unused, so every call gives the
 * same markup. Shapes draw with currentColor, so the surrounding text color tints the mark. The
 * viewBox spans x 32 to 168 and y 30 to 166 around the shapes.
 */
#include "desktop_app/logo.hpp"

namespace plinthora::desktop_app {

html::Node Logo(const LogoProps& /*props*/) {
    return html::Svg(
        R"(<svg class="logo" viewBox="32 30 136 136" fill="none" stroke="currentColor" )"
        R"(stroke-linecap="round">)"
        R"(<path d="M 50 96 Q 100 34 150 96" stroke-width="8"></path>)"
        R"(<rect x="38" y="88" width="16" height="26" rx="3" fill="currentColor" )"
        R"(stroke="none"></rect>)"
        R"(<rect x="146" y="88" width="16" height="26" rx="3" fill="currentColor" )"
        R"(stroke="none"></rect>)"
        R"(<circle class="logo__node" cx="100" cy="116" r="46"></circle>)"
        R"(<text class="logo__pl" x="100" y="129" font-size="42" text-anchor="middle" )"
        R"(stroke="none">PL</text>)"
        R"(</svg>)");
}

}  // namespace plinthora::desktop_app
