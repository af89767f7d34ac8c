// The sign-in screen's tree: what each of the three views holds, the last sign-in line, the
// avatar, the busy button, and which action each button calls.
#include "desktop_app/login.hpp"

#include "html/query.hpp"
#include "reactive/runtime.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plinthora::desktop_app {
namespace {

// Builds the one profile used by every test here. Display name, login and initial are fixed, so
// the expected "StreamerOne" labels and the "S" initial come from this function. Only the avatar
// address and the sign-in time vary per call.
ProfileCard card(std::string avatar_url, std::string signed_in_at) {
    return ProfileCard{.display = "StreamerOne",
                       .login = "streamerone",
                       .initial = "S",
                       .avatar_url = std::move(avatar_url),
                       .signed_in_at = std::move(signed_in_at)};
}

// Returns the text of every element with the given tag, in the order find_by_tag yields them. The
// list comparisons below depend on that order, so a view that renders its items in another order
// fails.
std::vector<std::string> texts_of(const html::Node& tree, std::string_view tag) {
    std::vector<std::string> out;
    for (const auto& node : html::find_by_tag(tree, tag)) out.push_back(html::text_content(node));
    return out;
}

// The runtime is declared before the three handlers, so the language constructs it before them and
// destroys it after them. Each handler wraps an empty lambda. Only their ids matter, because
// buttons() maps click bindings back to names through those ids.
class LoginScreen : public ::testing::Test {
protected:
    // Renders the screen with the texts of the chosen language and the fixture's own handlers.
    // Defaults are English and not busy, so most calls only choose the state.
    html::Node render(LoginState state, Language language = Language::En, bool busy = false) {
        return Login(LoginProps{
            .state = std::move(state),
            .texts = texts::login_texts(language),
            .busy = busy,
            .on_sign_in = on_sign_in,
            .on_use_other_account = on_use_other_account,
            .on_forget_account = on_forget_account,
        });
    }

    // The buttons of the view, each as its class and the handler it calls.
    std::vector<std::pair<std::string, std::string>> buttons(const html::Node& tree) const {
        // Pairs each button's class with a readable name for its click handler. A whole view can
        // then be checked in one comparison that includes button order.
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& button : html::find_by_tag(tree, "button")) {
            const auto id = html::handler_id(button, html::Event::Click);
            // A button with no click handler reads "none". A handler id that is not one of the
            // fixture's three reads "other". A wrong or missing binding therefore shows up as a
            // readable mismatch.
            const std::string bound = !id                                ? "none"
                                      : *id == on_sign_in.id()           ? "sign in"
                                      : *id == on_use_other_account.id() ? "use another"
                                      : *id == on_forget_account.id()    ? "forget"
                                                                         : "other";
            // A button without a class attribute is recorded with an empty class.
            out.emplace_back(button.attribute("class").value_or(""), bound);
        }
        return out;
    }

    reactive::Runtime runtime;
    reactive::Handler<> on_sign_in = reactive::handler([] {});
    reactive::Handler<> on_use_other_account = reactive::handler([] {});
    reactive::Handler<> on_forget_account = reactive::handler([] {});
};

TEST_F(LoginScreen, EachViewHoldsItsOwnPartsAndBindsEachButtonToItsAction) {
    using Buttons = std::vector<std::pair<std::string, std::string>>;
    // The English login text table. Several lines are checked against its entries by index rather
    // than by literal wording, so those checks follow the table wherever it changes.
    const texts::LoginTexts& t = texts::login_texts(Language::En);

    // First-time view: a single button bound to sign in, the pitch text, three features and four
    // permission items. The four items are entries 6 to 9 in that order.
    const html::Node fresh = render(LoginFresh{});
    EXPECT_EQ(buttons(fresh), (Buttons{{"btn-twitch", "sign in"}}));
    EXPECT_EQ(html::text_content(html::find_by_class(fresh, "btn-twitch__lbl").at(0)),
              "Sign in with Twitch");
    EXPECT_EQ(html::text_content(html::find_by_class(fresh, "login__pitch").at(0)), t[0]);
    EXPECT_EQ(html::find_by_class(fresh, "login__feature").size(), 3u);
    EXPECT_EQ(html::text_content(html::find_by_class(fresh, "login__perms-head").at(0)),
              "Permissions Requested");
    EXPECT_EQ(texts_of(fresh, "li"),
              (std::vector<std::string>{std::string(t[6]), std::string(t[7]), std::string(t[8]),
                                        std::string(t[9])}));
    // None of the returning or expired parts may appear. The class name is streamed into the
    // failure message to show which one leaked.
    for (const char* absent : {"login__profile", "login__banner", "login__ghost"}) {
        EXPECT_TRUE(html::find_by_class(fresh, absent).empty()) << absent;
    }

    // Returning view with no avatar and a set sign-in time. That time must appear verbatim as the
    // first list item.
    const html::Node returning = render(LoginReturning{card("", "Dec 16, 2025 · 3:04 PM")});
    // Two buttons in this order: the Twitch button bound to sign in, then the subtle ghost button
    // bound to "use another".
    EXPECT_EQ(buttons(returning), (Buttons{{"btn-twitch", "sign in"},
                                           {"login__ghost login__ghost--subtle", "use another"}}));
    EXPECT_EQ(html::text_content(html::find_by_class(returning, "btn-twitch__lbl").at(0)),
              "Continue as StreamerOne");
    EXPECT_EQ(html::text_content(html::find_by_class(returning, "login__ghost").at(0)),
              "Use a different account");
    EXPECT_EQ(html::text_content(html::find_by_class(returning, "login__perms-head").at(0)),
              "Last Sign-In");
    EXPECT_EQ(texts_of(returning, "li"),
              (std::vector<std::string>{"Dec 16, 2025 · 3:04 PM",
                                        "Refresh token valid · auto-renewing"}));
    // The profile card appears once. The expired banner and the first-time pitch are absent.
    EXPECT_EQ(html::find_by_class(returning, "login__profile").size(), 1u);
    EXPECT_TRUE(html::find_by_class(returning, "login__banner").empty());
    EXPECT_TRUE(html::find_by_class(returning, "login__pitch").empty());

    // Expired view with an empty sign-in time. It has no permissions list at all, so the empty
    // time changes nothing here.
    const html::Node expired = render(LoginExpired{card("", "")});
    // The second button is the danger button bound to forget, not the ghost button. The label goes
    // back to "Sign in with Twitch" even though a profile is shown.
    EXPECT_EQ(buttons(expired), (Buttons{{"btn-twitch", "sign in"}, {"login__danger", "forget"}}));
    EXPECT_EQ(html::text_content(html::find_by_class(expired, "btn-twitch__lbl").at(0)),
              "Sign in with Twitch");
    // Banner text is entry 15 of the table, with exactly one dot element beside it.
    EXPECT_EQ(html::text_content(html::find_by_class(expired, "login__banner").at(0)), t[15]);
    EXPECT_EQ(html::find_by_class(expired, "login__banner-dot").size(), 1u);
    EXPECT_EQ(html::text_content(html::find_by_class(expired, "login__danger").at(0)),
              "Forget this account");
    EXPECT_EQ(html::find_by_class(expired, "login__profile").size(), 1u);
    // Neither the last sign-in list nor the "use a different account" button appears in the
    // expired view.
    EXPECT_TRUE(html::find_by_class(expired, "login__perms").empty());
    EXPECT_TRUE(html::find_by_class(expired, "login__ghost").empty());

    // The legal line closes every view.
    for (const html::Node* view : {&fresh, &returning, &expired}) {
        const auto legal = html::find_by_class(*view, "login__legal");
        // Asserted rather than expected, so the index on the next line is never read from an empty
        // result.
        ASSERT_EQ(legal.size(), 1u);
        EXPECT_EQ(html::text_content(legal[0]), t[17]);
    }
}

// Unlike the returning view above, whose first item is the given time, an empty time is replaced
// by entries 13 and 14 of the current language's table. The check runs for every language listed.
TEST_F(LoginScreen, AnEmptySignInTimeReadsThisDeviceInTheCurrentLanguage) {
    for (const Language language : texts::all_languages) {
        const texts::LoginTexts& t = texts::login_texts(language);
        // Only the language changes between iterations. The state is the same returning card with
        // no avatar and no time.
        const html::Node tree = render(LoginReturning{card("", "")}, language);
        EXPECT_EQ(texts_of(tree, "li"),
                  (std::vector<std::string>{std::string(t[13]), std::string(t[14])}));
    }
}

// The avatar rule is checked for both the returning and the expired state. SCOPED_TRACE names
// which state failed.
TEST_F(LoginScreen, TheAvatarIsTheImageWhenThereIsOneAndTheInitialOtherwise) {
    for (const bool expired : {false, true}) {
        SCOPED_TRACE(expired ? "expired" : "returning");
        // Wraps a card in the state chosen by the loop, so both halves below run unchanged for
        // each state.
        const auto state = [&](ProfileCard c) -> LoginState {
            if (expired) return LoginExpired{std::move(c)};
            return LoginReturning{std::move(c)};
        };
        // With an address, the avatar is an img element carrying both avatar classes, the address
        // as src and the display name as alt. The display name still appears as text beside it.
        const html::Node with_image = render(state(card("https://cdn.example/a.png", "")));
        const auto avatar = html::find_by_class(with_image, "login__avatar");
        ASSERT_EQ(avatar.size(), 1u);
        EXPECT_EQ(avatar[0].tag(), "img");
        EXPECT_EQ(avatar[0].attribute("class"), "login__avatar login__avatar--img");
        EXPECT_EQ(avatar[0].attribute("src"), "https://cdn.example/a.png");
        EXPECT_EQ(avatar[0].attribute("alt"), "StreamerOne");
        EXPECT_EQ(html::text_content(html::find_by_class(with_image, "login__display").at(0)),
                  "StreamerOne");

        // With an empty address, the avatar is a div with the plain class and the initial as its
        // text. No img element appears anywhere in the tree.
        const html::Node with_initial = render(state(card("", "")));
        const auto box = html::find_by_class(with_initial, "login__avatar");
        ASSERT_EQ(box.size(), 1u);
        EXPECT_EQ(box[0].tag(), "div");
        EXPECT_EQ(box[0].attribute("class"), "login__avatar");
        EXPECT_EQ(html::text_content(box[0]), "S");
        EXPECT_TRUE(html::find_by_tag(with_initial, "img").empty());
    }
}

TEST_F(LoginScreen, WhileBusyOnlyTheTwitchButtonIsDisabledAndShowsTheSpinner) {
    const html::Node idle = render(LoginReturning{card("", "")});
    // Same state and language as the idle render. Only the busy flag differs, so every difference
    // checked below comes from that flag.
    const html::Node busy = render(LoginReturning{card("", "")}, Language::En, true);
    const auto idle_button = html::find_by_class(idle, "btn-twitch").at(0);
    const auto busy_button = html::find_by_class(busy, "btn-twitch").at(0);
    // Disabled is checked by whether the attribute is present, not by its value.
    EXPECT_FALSE(idle_button.has_attribute("disabled"));
    EXPECT_TRUE(busy_button.has_attribute("disabled"));
    EXPECT_TRUE(html::find_by_class(idle, "btn-twitch__spinner").empty());
    EXPECT_EQ(html::find_by_class(busy, "btn-twitch__spinner").size(), 1u);
    // The label keeps its text while busy. The spinner is added next to it rather than replacing
    // it.
    EXPECT_EQ(html::text_content(html::find_by_class(busy, "btn-twitch__lbl").at(0)),
              "Continue as StreamerOne");
    // The ghost button stays enabled while busy, which is what "only" in the test name means.
    EXPECT_FALSE(html::find_by_class(busy, "login__ghost").at(0).has_attribute("disabled"));
}

}  // namespace
}  // namespace plinthora::desktop_app
