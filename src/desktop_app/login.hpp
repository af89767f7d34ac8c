// The sign-in screen in its three views: first time (pitch, features, permissions), returning
// (the saved account and "Continue as") and expired (a warning, the account, a way to forget it).
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"
#include "shared_types.hpp"
#include "texts/texts.hpp"

#include <optional>
#include <string_view>

namespace plinthora::desktop_app {

struct LoginProps {
    LoginState state;
    texts::TextsRef<texts::LoginTexts> texts;
    bool busy = false;
    reactive::Handler<> on_sign_in;
    reactive::Handler<> on_use_other_account;
    reactive::Handler<> on_forget_account;

    bool operator==(const LoginProps&) const = default;
};

// The account's avatar (its image, or its initial in a plain box) and display name.
html::Node login_profile(const ProfileCard& card);
// The Twitch button: disabled with a spinner while busy; "label name" when a name is given.
html::Node twitch_button(std::string_view label, std::optional<std::string_view> name, bool busy,
                         const reactive::Handler<>& on_click);
html::Node login_feature(std::string_view text);

html::Node Login(const LoginProps& props);

}  // namespace plinthora::desktop_app
