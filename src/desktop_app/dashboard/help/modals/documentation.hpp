// The documentation dialog: what the docs cover and the button that opens the site.
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"
#include "texts/texts.hpp"

namespace plinthora::desktop_app::dashboard::help::modals {

struct DocumentationModalProps {
    texts::TextsRef<texts::HelpTexts> texts;
    reactive::Handler<> on_close;
    reactive::Handler<> on_visit;
    reactive::StopPropagation on_modal_click;

    bool operator==(const DocumentationModalProps&) const = default;
};

html::Node DocumentationModal(const DocumentationModalProps& props);

}  // namespace plinthora::desktop_app::dashboard::help::modals
