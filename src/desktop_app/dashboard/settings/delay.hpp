// The stream-delay card: the minutes between a minus and a plus button, typed or stepped.
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"
#include "texts/texts.hpp"

#include <cstdint>
#include <string>

namespace plinthora::desktop_app::dashboard::settings {

struct DelayCardProps {
    texts::TextsRef<texts::SettingsTexts> texts;
    reactive::Handler<std::string> on_input;
    reactive::Handler<> on_decrease;
    reactive::Handler<> on_increase;
    std::uint32_t minutes = 0;

    bool operator==(const DelayCardProps&) const = default;
};

html::Node DelayCard(const DelayCardProps& props);

}  // namespace plinthora::desktop_app::dashboard::settings
