/*
 * Builds the sign-in screen by choosing one of three card bodies from the state variant, then
 * adding the legal line below the card. Every string comes from LoginTexts by fixed index. The
 * bodies share the Twitch button, the profile box and the feature row, which are exported for
 * reuse. Sign-in, switching account and forgetting the account go to the props' handlers by id,
 * and busy only changes the Twitch button.
 */
#include "desktop_app/login.hpp"

#include <string>
#include <utility>
#include <variant>

namespace plinthora::desktop_app {

namespace {

// The icon shown when the button is idle. Its strokes use currentColor, so it follows the button's
// text color.
const html::Svg twitch_icon(
    R"(<svg class="btn-twitch__icon" width="16" height="16" viewBox="0 0 24 24" fill="none">)"
    R"(<path d="M3.5 2.5h17v11l-4.5 4.5h-3.5L9.5 21h-2.5v-3H3.5V2.5z" stroke-linejoin="round" )"
    R"(stroke="currentColor" stroke-width="1.6" fill="none"></path>)"
    R"(<line x1="9.5" y1="7" x2="9.5" y2="13" stroke-linecap="round" stroke="currentColor" )"
    R"(stroke-width="1.6" fill="none"></line>)"
    R"(<line x1="14.5" y1="7" x2="14.5" y2="13" stroke-linecap="round" stroke="currentColor" )"
    R"(stroke-width="1.6" fill="none"></line></svg>)");

// A heading over a bullet list; the caller passes already-built li items.
html::Node perms(std::string_view head, std::vector<html::Node> items) {
    return html::Element("div")
        .cls("login__perms")
        .children({
            html::Element("div").cls("login__perms-head").text(head),
            html::Element("ul").cls("login__perms-list").children(std::move(items)),
        });
}

html::Node item(std::string_view text) {
    return html::Element("li").text(text);
}

// First-time body. LoginTexts entries 0 to 9 are read in display order, and the button shows entry
// 4 with no name appended.
std::vector<html::Node> fresh_view(const LoginProps& props) {
    const auto& t = props.texts;
    return {
        html::Element("div").cls("login__pitch").text(t[0]),
        html::Element("div")
            .cls("login__features")
            .children({
                login_feature(t[1]),
                login_feature(t[2]),
                login_feature(t[3]),
            }),
        twitch_button(t[4], std::nullopt, props.busy, props.on_sign_in),
        perms(t[5], {item(t[6]), item(t[7]), item(t[8]), item(t[9])}),
    };
}

// Returning body: the button shows entry 10 followed by the saved display name. The first
// permission item shows the card's signed-in text, or entry 13 when that text is empty.
std::vector<html::Node> returning_view(const LoginProps& props, const ProfileCard& card) {
    const auto& t = props.texts;
    return {
        login_profile(card),
        twitch_button(t[10], card.display, props.busy, props.on_sign_in),
        html::Element("button")
            .cls("login__ghost login__ghost--subtle")
            .on(html::Event::Click, props.on_use_other_account.id())
            .text(t[11]),
        perms(t[12], {item(card.signed_in_at.empty() ? t[13] : card.signed_in_at), item(t[14])}),
    };
}

// Expired body: a banner, the saved account, then the same plain label as the first-time button
// (entry 4, no name). The danger button calls on_forget_account.
std::vector<html::Node> expired_view(const LoginProps& props, const ProfileCard& card) {
    const auto& t = props.texts;
    return {
        html::Element("div")
            .cls("login__banner")
            .children({
                html::Element("span").cls("login__banner-dot"),
                html::Element("span").text(t[15]),
            }),
        login_profile(card),
        twitch_button(t[4], std::nullopt, props.busy, props.on_sign_in),
        html::Element("button")
            .cls("login__danger")
            .on(html::Event::Click, props.on_forget_account.id())
            .text(t[16]),
    };
}

}  // namespace

// The initial box is used only when avatar_url is empty. Any non-empty URL becomes the image
// source, with the display name as alt text.
html::Node login_profile(const ProfileCard& card) {
    html::Node avatar =
        card.avatar_url.empty()
            ? html::Node(html::Element("div").cls("login__avatar").text(card.initial))
            : html::Node(html::Element("img")
                             .cls("login__avatar login__avatar--img")
                             .attr("src", card.avatar_url)
                             .attr("alt", card.display));
    return html::Element("div")
        .cls("login__profile")
        .children({
            std::move(avatar),
            html::Element("div").cls("login__display").text(card.display),
        });
}

html::Node twitch_button(std::string_view label, std::optional<std::string_view> name, bool busy,
                         const reactive::Handler<>& on_click) {
    // With label "Continue as" and name "Sam", the text becomes "Continue as Sam".
    std::string text(label);
    if (name) text.append(" ").append(*name);
    // While busy, the spinner replaces the icon and the disabled flag is set, so the button takes
    // no clicks until busy clears.
    html::Node icon = busy ? html::Node(html::Element("span").cls("btn-twitch__spinner"))
                           : html::Node(twitch_icon);
    return html::Element("button")
        .cls("btn-twitch")
        .flag("disabled", busy)
        .on(html::Event::Click, on_click.id())
        .children({std::move(icon), html::Element("span").cls("btn-twitch__lbl").text(text)});
}

html::Node login_feature(std::string_view text) {
    return html::Element("div")
        .cls("login__feature")
        .children({
            html::Element("div").cls("login__tick"),
            html::Element("span").text(text),
        });
}

html::Node Login(const LoginProps& props) {
    std::vector<html::Node> view;
    // The returning and expired states are tested first; any other state falls through to the
    // first-time body.
    if (const auto* returning = std::get_if<LoginReturning>(&props.state)) {
        view = returning_view(props, returning->card);
    } else if (const auto* expired = std::get_if<LoginExpired>(&props.state)) {
        view = expired_view(props, expired->card);
    } else {
        view = fresh_view(props);
    }
    // The legal line (entry 17) sits outside the card, so it is shown in all three views.
    return html::Element("div").cls("login").children({
        html::Element("div").cls("login__card").children(std::move(view)),
        html::Element("div").cls("login__legal").text(props.texts[17]),
    });
}

}  // namespace plinthora::desktop_app
