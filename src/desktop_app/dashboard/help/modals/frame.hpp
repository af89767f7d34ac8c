// What the five Help dialogs share: a backdrop that closes the dialog on a click, holding a box
// whose clicks stop there, titled with a text and its emphasised end, its actions last.
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"

#include <string_view>
#include <vector>

namespace plinthora::desktop_app::dashboard::help::modals {

html::Node modal_frame(std::string_view title, std::string_view emphasis,
                       const reactive::Handler<>& on_close,
                       const reactive::StopPropagation& on_modal_click,
                       std::vector<html::Node> body, html::Node actions);

// A dialog button (no type attribute: nothing here is a form to submit).
html::Node modal_button(std::string_view classes, std::string_view label,
                        const reactive::Handler<>& on_click, bool disabled = false);

// The actions of a dialog with one Close button.
html::Node single_close(std::string_view label, const reactive::Handler<>& on_close);

}  // namespace plinthora::desktop_app::dashboard::help::modals
