// The Help page's state: the 17 values of its dialogs and forms.
#pragma once

#include "reactive/signal.hpp"

#include <cstdint>
#include <string>

namespace plinthora::hooks::help {

// Rows 19-35 of the root component's creation order (member order is creation order).
struct HelpValues {
    reactive::Signal<bool> bug_open{false};
    reactive::Signal<bool> support_open{false};
    reactive::Signal<std::uint64_t> bug_category{0};
    reactive::Signal<bool> attach_diagnostics{true};
    reactive::Signal<std::string> bug_what{std::string()};
    reactive::Signal<std::string> bug_doing{std::string()};
    reactive::Signal<std::string> bug_email{std::string()};
    reactive::Signal<bool> bug_sending{false};
    reactive::Signal<bool> bug_error{false};
    reactive::Signal<std::string> support_subject{std::string()};
    reactive::Signal<std::string> support_message{std::string()};
    reactive::Signal<std::string> support_email{std::string()};
    reactive::Signal<bool> support_sending{false};
    reactive::Signal<bool> support_error{false};
    reactive::Signal<bool> docs_open{false};
    reactive::Signal<bool> twitch_policy_open{false};
    reactive::Signal<bool> riot_legal_open{false};
};

}  // namespace plinthora::hooks::help
