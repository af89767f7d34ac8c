// The support dialog: a subject, a message and an address for the reply.
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"
#include "texts/texts.hpp"

#include <string>

namespace plinthora::desktop_app::dashboard::help::modals {

// Everything the support dialog draws: the three field values, the texts, and the handler each
// control reports to. SupportModal keeps none of this itself.
struct SupportModalProps {
    std::string subject;
    std::string message;
    std::string email;
    texts::TextsRef<texts::HelpTexts> texts;
    reactive::Handler<> on_close;
    reactive::Handler<std::string> on_subject;
    reactive::Handler<std::string> on_message;
    reactive::Handler<std::string> on_email;
    reactive::Handler<> on_submit;
    reactive::StopPropagation on_modal_click;
    bool can_submit = false;
    bool sending = false;
    bool error = false;

    // Defaulted equality compares every member in declaration order, handlers and flags included.
    bool operator==(const SupportModalProps&) const = default;
};

html::Node SupportModal(const SupportModalProps& props);

}  // namespace plinthora::desktop_app::dashboard::help::modals
