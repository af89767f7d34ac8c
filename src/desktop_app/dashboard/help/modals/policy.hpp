// The properties of the two statement dialogs, the Twitch policy and the Riot legal notice.
#pragma once

#include "reactive/handler.hpp"
#include "texts/texts.hpp"

namespace plinthora::desktop_app::dashboard::help::modals {

struct PolicyModalProps {
    texts::TextsRef<texts::HelpTexts> texts;
    reactive::Handler<> on_close;
    reactive::StopPropagation on_modal_click;

    bool operator==(const PolicyModalProps&) const = default;
};

}  // namespace plinthora::desktop_app::dashboard::help::modals
