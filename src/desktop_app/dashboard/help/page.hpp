// The Help page: the grid of help cards, and the five dialogs that its About card opens, each
// present while its flag is set. All its state comes from the help state through these
// properties.
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"
#include "texts/texts.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::help {

// The full state of the Help page, handed down on each render. It holds the bug and support form
// values and flags, five open flags, and a handler for every action the page and its dialogs
// raise.
struct HelpProps {
    std::string bug_what;
    std::string bug_doing;
    std::string bug_email;
    std::string support_subject;
    std::string support_message;
    std::string support_email;
    std::vector<std::pair<std::string, std::string>> bug_diagnostics;
    texts::TextsRef<texts::HelpTexts> texts;
    // A single stop-propagation value, passed to every dialog.
    reactive::StopPropagation on_modal_click;
    // Index of the chosen bug category pill; only values 0 to 5 make a pill active.
    std::uint64_t bug_category = 0;
    bool bug_open = false;
    bool support_open = false;
    // Starts true, so a new report shows the diagnostics checkbox as on.
    bool attach_diagnostics = true;
    bool bug_can_submit = false;
    bool bug_sending = false;
    bool bug_error = false;
    bool support_can_submit = false;
    bool support_sending = false;
    bool support_error = false;
    bool docs_open = false;
    bool twitch_policy_open = false;
    bool riot_legal_open = false;

    reactive::Handler<> on_open_docs_modal;
    reactive::Handler<> on_open_bug_modal;
    reactive::Handler<> on_open_support_modal;
    reactive::Handler<> on_open_twitch_policy;
    reactive::Handler<> on_open_riot_legal;
    reactive::Handler<> on_close_bug_modal;
    reactive::Handler<> on_close_support_modal;
    reactive::Handler<> on_close_docs_modal;
    // Fired by the documentation dialog's host button, separately from on_close_docs_modal.
    reactive::Handler<> on_open_docs_site;
    reactive::Handler<> on_close_twitch_policy;
    reactive::Handler<> on_close_riot_legal;
    reactive::Handler<std::uint64_t> on_bug_category;
    reactive::Handler<> on_toggle_diagnostics;
    reactive::Handler<std::string> on_bug_what;
    reactive::Handler<std::string> on_bug_doing;
    reactive::Handler<std::string> on_bug_email;
    reactive::Handler<> on_submit_bug_report;
    reactive::Handler<std::string> on_support_subject;
    reactive::Handler<std::string> on_support_message;
    reactive::Handler<std::string> on_support_email;
    reactive::Handler<> on_submit_support;

    // Defaulted equality compares every member in declaration order: strings, the vector, flags
    // and handlers alike.
    bool operator==(const HelpProps&) const = default;
};

html::Node Help(const HelpProps& props);

}  // namespace plinthora::desktop_app::dashboard::help
