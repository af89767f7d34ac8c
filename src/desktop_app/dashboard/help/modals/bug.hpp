// The bug-report dialog: the kind of bug, what happened, what the streamer was doing, an address
// for the reply, and the diagnostics the report carries.
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"
#include "texts/texts.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::help::modals {

struct BugModalProps {
    std::string what;
    std::string doing;
    std::string email;
    // What a report attaches, label and value, in order: the dialog lists exactly these.
    std::vector<std::pair<std::string, std::string>> diagnostics;
    texts::TextsRef<texts::HelpTexts> texts;
    reactive::Handler<> on_close;
    reactive::Handler<std::uint64_t> on_category;
    reactive::Handler<> on_toggle_diagnostics;
    reactive::Handler<std::string> on_what;
    reactive::Handler<std::string> on_doing;
    reactive::Handler<std::string> on_email;
    reactive::Handler<> on_submit;
    reactive::StopPropagation on_modal_click;
    std::uint64_t category = 0;
    bool attach_diagnostics = true;
    bool can_submit = false;
    bool sending = false;
    bool error = false;

    bool operator==(const BugModalProps&) const = default;
};

// One category pill: active when its index is the selected one; a click chooses its index (also
// when it is already chosen).
html::Node category_pill(std::uint64_t index, std::string_view label, std::uint64_t selected,
                         const reactive::Handler<std::uint64_t>& on_category);

html::Node BugModal(const BugModalProps& props);

}  // namespace plinthora::desktop_app::dashboard::help::modals
