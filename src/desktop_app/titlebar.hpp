// The window's own title bar: the logo and word mark, the Twitch and server indicators, and the
// minimize and close buttons. A press on the bar moves the window; presses on the indicators and
// the buttons stop before they reach the bar.
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"
#include "shared_types.hpp"
#include "texts/texts.hpp"

#include <string_view>

namespace plinthora::desktop_app {

struct TitleBarProps {
    texts::TextsRef<texts::NavTexts> texts;
    LinkStatus twitch = LinkStatus::Offline;
    LinkStatus server = LinkStatus::Offline;
    reactive::Handler<> on_drag;
    reactive::Handler<> on_minimize;
    reactive::Handler<> on_close;
    reactive::StopPropagation on_control_mousedown;

    bool operator==(const TitleBarProps&) const = default;
};

// The whole class attribute of an indicator's dot.
std::string_view link_dot_class(LinkStatus status);

html::Node TitleBar(const TitleBarProps& props);

}  // namespace plinthora::desktop_app
