// The scripts the shell puts into every page before it loads: the DOM patching library and the
// bridge that applies commits and delegates events.
#pragma once

#include <string_view>

namespace plinthora::shell {

// The name of the one script message handler the page posts to.
inline constexpr std::string_view kMessageHandlerName = "shell";

// morphdom, taken from npm and built into the program (generated at build time).
std::string_view morphdom_script();

// The bridge: `window.__shellBridge.receive(envelope)` applies a commit; click, mouse-down and
// input events are delegated to the native side as JSON messages.
std::string_view bridge_script();

}  // namespace plinthora::shell
