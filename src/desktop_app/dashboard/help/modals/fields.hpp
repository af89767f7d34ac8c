// The form parts of the bug and support dialogs: labelled fields whose every keystroke goes to
// an action, so the field always shows the text that the help state holds.
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"

#include <string_view>

namespace plinthora::desktop_app::dashboard::help::modals {

// The label of a field, with the "*" mark when the field is required.
html::Node field_label(std::string_view label, bool required);

html::Node text_area(std::string_view placeholder, std::string_view value,
                     const reactive::Handler<std::string>& on_input);
// type: "text" or "email".
html::Node text_input(std::string_view type, std::string_view placeholder, std::string_view value,
                      const reactive::Handler<std::string>& on_input);

// A "help-modal__field" holding the label and the control.
html::Node field(html::Node label, html::Node control);

// The error line of a failed send.
html::Node error_line(std::string_view text);

}  // namespace plinthora::desktop_app::dashboard::help::modals
