// The guard against a flash of unstyled content: the head style that keeps the body transparent
// until it has the class "ready", and the script that adds the class once every stylesheet and
// font has loaded (or after 3 seconds at the latest).
#pragma once

#include "shell/desktop.hpp"

#include <string_view>

namespace plinthora::fouc {

inline constexpr std::string_view FOUC_STYLE =
    "<style>\n"
    "  body { opacity: 0; }\n"
    "  body.ready { opacity: 1; transition: opacity 0.2s ease; }\n"
    "  @media (prefers-reduced-motion: reduce) { body.ready { transition: none; } }\n"
    "</style>";

// Ticks every 50 ms; reveals after two settled ticks in a row (same stylesheet count as the tick
// before, every sheet loaded, fonts idle), two animation frames after the decision; a 3 s
// fallback reveals whatever the state. The class is added once.
inline constexpr std::string_view FOUC_GUARD_SCRIPT = R"js((function () {
  var done = false;
  var lastCount = -1;
  var settled = 0;

  function reveal() {
    if (done) return;
    done = true;
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        document.body.classList.add('ready');
      });
    });
  }

  function tick() {
    if (done) return;
    var links = document.querySelectorAll('link[rel="stylesheet"]');
    var count = links.length;
    var allLoaded = count > 0;
    for (var i = 0; i < count; i++) {
      if (!links[i].sheet) {
        allLoaded = false;
        break;
      }
    }
    var stable = count === lastCount;
    lastCount = count;
    var fontsIdle = !document.fonts || document.fonts.status === 'loaded';
    if (allLoaded && stable && fontsIdle) {
      settled += 1;
      if (settled >= 2) {
        reveal();
        return;
      }
    } else {
      settled = 0;
    }
    setTimeout(tick, 50);
  }

  tick();
  setTimeout(reveal, 3000);
})();
)js";

// A step of the root component's render: on the first render it registers an effect that has
// the window evaluate FOUC_GUARD_SCRIPT once that render has reached the page. The effect reads
// no reactive value, so it never runs again; later renders do nothing.
void use_fouc_guard(shell::Desktop& desktop);

}  // namespace plinthora::fouc
