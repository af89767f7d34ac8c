#include "support/page_pointer.hpp"

#include <nlohmann/json.hpp>

namespace plinthora::testing {

std::string centre_expression(const std::string& selector) {
    return "(function(){var e=document.querySelector(" + nlohmann::json(selector).dump() +
           ");if(!e)return null;e.scrollIntoView({block:'nearest',inline:'nearest'});"
           "var r=e.getBoundingClientRect();if(r.width<=0||r.height<=0)return null;"
           "return [Math.round(r.left+r.width/2),Math.round(r.top+r.height/2)];})()";
}

std::string pointer_seen_expression() {
    // Listeners in the capture phase of the window hear every press and release first, also on
    // a disabled button, before any handler of the page can stop them.
    return R"js((function () {
  var seen = window.__plPointerSeen;
  if (!seen) {
    seen = window.__plPointerSeen = [0, 0];
    window.addEventListener('pointerdown', function () { seen[0]++; }, true);
    window.addEventListener('pointerup', function () { seen[1]++; }, true);
  }
  return seen;
})())js";
}

std::optional<PointerSeen> pointer_seen_from(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    const auto json = nlohmann::json::parse(*value, nullptr, false);
    if (!json.is_array() || json.size() != 2 || !json[0].is_number_integer() ||
        !json[1].is_number_integer()) {
        return std::nullopt;
    }
    return PointerSeen{json[0].get<int>(), json[1].get<int>()};
}

}  // namespace plinthora::testing
