// The Settings page's element tree from its properties: the seven cards, the switches, the delay
// stepper, the update line, the language pills and the two dialogs.
#include "desktop_app/dashboard/settings/delay.hpp"
#include "desktop_app/dashboard/settings/layout.hpp"
#include "desktop_app/dashboard/settings/page.hpp"
#include "html/query.hpp"
#include "reactive/component.hpp"
#include "reactive/root.hpp"
#include "reactive/runtime.hpp"
#include "texts/texts.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plinthora::desktop_app::dashboard::settings {
namespace {

using html::Node;
using Strings = std::vector<std::string>;

// Returns the first node with the class in document order, or nullopt, so tests can check that an
// element is absent. Callers that dereference the result assume the element is there.
std::optional<Node> first(const Node& root, std::string_view class_name) {
    const auto found = html::find_by_class(root, class_name);
    if (found.empty()) return std::nullopt;
    return found.front();
}

// Text of each node in the same order, so a whole row of elements can be compared at once.
Strings texts_of(const std::vector<Node>& nodes) {
    Strings out;
    for (const Node& node : nodes) out.push_back(html::text_content(node));
    return out;
}

Strings attributes_of(const std::vector<Node>& nodes, std::string_view name) {
    Strings out;
    for (const Node& node : nodes) out.push_back(node.attribute(name).value_or("<none>"));
    return out;
}

// Handlers made under a runtime, so they have ids, and a record of what was called.
class SettingsPage : public ::testing::Test {
protected:
    // Declared first, so by member order it is destroyed after kept_ and root_, which are declared
    // later.
    reactive::Runtime runtime;
    // Labels of the recording handlers in the order they ran; value handlers add their value after
    // a prefix.
    Strings calls;
    // Each language passed to on_choose_language, repeats included.
    std::vector<Language> chosen;

    // The name is captured by value. The handler also captures this, so it must not run after the
    // fixture is gone.
    reactive::Handler<> recorder(std::string name) {
        return reactive::handler([this, name] { calls.push_back(name); });
    }

    // A signed-in English baseline: avatar set, no update message, three minutes of delay, auto
    // update on and both dialogs closed. Tests copy it and change single fields.
    SettingsView view(Language language = Language::En) const {
        return SettingsView{
            .account_name = "Ann",
            .account_avatar = "https://img.example/ann.png",
            .account_initial = "A",
            .language = language,
            .texts = texts::settings_texts(language),
            .chat_prefs = storage::ChatPrefs{},
            .version = "0.1.0",
            .update_message = "",
            .update_class = "settings__update-status",
            .delete_confirm_text = "",
            .on_modal_click = reactive::stop_propagation(),
            .autostart = false,
            .stream_delay = 3,
            .auto_update = true,
            .update_available = false,
            .delete_confirm_open = false,
            .sign_out_confirm_open = false,
            .delete_confirm_matched = false,
        };
    }

    // Every callback gets its own label, so the calls list shows which element reached which
    // action.
    SettingsProps props(SettingsView v) {
        return SettingsProps{
            .view = std::move(v),
            .on_open_sign_out_confirm = recorder("open_sign_out"),
            .on_toggle_autostart = recorder("autostart"),
            .on_stream_delay_input = reactive::handler<std::string>(
                [this](const std::string& text) { calls.push_back("delay " + text); }),
            .on_stream_delay_down = recorder("down"),
            .on_stream_delay_up = recorder("up"),
            .on_toggle_chat_master = recorder("master"),
            .on_toggle_chat_open = recorder("open"),
            .on_toggle_chat_locked = recorder("locked"),
            .on_toggle_chat_result = recorder("result"),
            .on_toggle_auto_update = recorder("auto_update"),
            .on_check_updates = recorder("check"),
            .on_open_download_page = recorder("download"),
            .on_open_delete_confirm = recorder("open_delete"),
            .on_choose_language =
                reactive::handler<Language>([this](Language l) { chosen.push_back(l); }),
            .on_delete_confirm_text = reactive::handler<std::string>(
                [this](const std::string& text) { calls.push_back("typed " + text); }),
            .on_close_delete_confirm = recorder("close_delete"),
            .on_delete_account = recorder("delete"),
            .on_close_sign_out_confirm = recorder("close_sign_out"),
            .on_sign_out = recorder("sign_out"),
        };
    }

    // Renders the component under a root, as the window does, so that the handlers it makes
    // live on; they stay alive until the next render.
    template <class Props>
    Node mount(Node (*component)(const Props&), Props given) {
        // The props live in a shared_ptr that the render lambda captures, so they outlast this
        // call; kept_ also holds them, type-erased.
        auto held = std::make_shared<Props>(std::move(given));
        kept_ = held;
        // The previous root is torn down first, so two roots never exist at once.
        root_.reset();
        Node tree;
        root_ = std::make_unique<reactive::Root>(
            runtime, [component, held] { return reactive::component(component, *held); },
            [&tree](const Node& committed) { tree = committed; });
        root_->render_if_due();
        return tree;
    }
    // Renders the Settings component with the fixture's recording props.
    Node render(SettingsView v) { return mount(&Settings, props(std::move(v))); }

    std::shared_ptr<void> kept_;
    std::unique_ptr<reactive::Root> root_;

    // Clicks an element as the page would: its own click handler, if it has one.
    void click(const Node& node, std::string_view value = "") {
        // Dispatches through the runtime's handler table by the element's own click id, so a
        // handler bound only on a parent is not reached.
        const auto id = html::handler_id(node, html::Event::Click);
        // A fatal assertion in this helper returns from the helper only and the test goes on. The
        // class attribute names the element that had no handler.
        ASSERT_TRUE(id.has_value()) << node.attribute("class").value_or("");
        runtime.handlers()->dispatch(*id, value);
    }
    void input(const Node& node, std::string_view value) {
        // Same as click, but for the input event, with the value passed as the typed text.
        const auto id = html::handler_id(node, html::Event::Input);
        ASSERT_TRUE(id.has_value());
        runtime.handlers()->dispatch(*id, value);
    }
};

// With both dialogs closed, the page is a fragment holding one settings root and no backdrop.
TEST_F(SettingsPage, SevenCardsInOrderTitledOnlyByTheirLabel) {
    const Node page = render(view());
    ASSERT_EQ(page.kind(), Node::Kind::Fragment);
    const auto roots = html::find_by_class(page, "settings");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_TRUE(html::find_by_class(page, "settings__modal-backdrop").empty());
    const auto cards = html::find_by_class(page, "settings__card");
    // The cards appear in this order, each named by its data-label.
    EXPECT_EQ(attributes_of(cards, "data-label"),
              (Strings{"Account", "Language", "Auto Start", "Stream Delay", "Chat Announcements",
                       "Auto Update", "Danger Zone"}));
    for (const Node& card : cards) {
        EXPECT_EQ(card.tag(), "section");
        const std::string label = *card.attribute("data-label");
        // No text node in a card equals its label exactly, so the label is carried only by the
        // attribute.
        EXPECT_TRUE(html::find_all(
                        card, [&](const Node& n) { return n.is_text() && n.text_value() == label; })
                        .empty())
            << label;
    }
    // The version is shown with a v in front of it.
    EXPECT_EQ(html::text_content(*first(page, "settings__version")), "v0.1.0");
}

// No address: the initial in the plain box, never an image that breaks or asks the page itself.
TEST_F(SettingsPage, AccountAvatarIsTheImageOrElseTheInitial) {
    // With an address, the avatar is an img with the base and image classes, the address as src
    // and the account name as alt.
    const Node with_image = render(view());
    const auto images = html::find_by_tag(with_image, "img");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].attribute("class"), "settings__avatar settings__avatar--img");
    EXPECT_EQ(images[0].attribute("src"), "https://img.example/ann.png");
    EXPECT_EQ(images[0].attribute("alt"), "Ann");

    // The signed-out values: an empty address and a dash for both name and initial.
    SettingsView signed_out = view();
    signed_out.account_name = "\u2014";
    signed_out.account_avatar = "";
    signed_out.account_initial = "\u2014";
    const Node without = render(signed_out);
    EXPECT_TRUE(html::find_by_tag(without, "img").empty());
    const auto box = html::find_by_class(without, "settings__avatar");
    ASSERT_EQ(box.size(), 1u);
    // Without the image, the box keeps only its base class and shows the initial as text.
    EXPECT_EQ(box[0].attribute("class"), "settings__avatar");
    EXPECT_EQ(html::text_content(box[0]), "\u2014");
    EXPECT_EQ(html::text_content(*first(without, "settings__name")), "\u2014");
}

TEST_F(SettingsPage, SwitchesShowTheirValuesAndCallTheirActions) {
    SettingsView v = view();
    v.autostart = true;
    // The fields go master, open, locked, result, as the later .master assignment shows. So master
    // is off and open and result are on. With autostart on and auto update off, aria-pressed over
    // the six switches reads true, false, true, false, true, false.
    v.chat_prefs = storage::ChatPrefs{false, true, false, true};
    v.auto_update = false;
    const Node page = render(v);
    const auto switches = html::find_by_class(page, "settings__toggle");
    ASSERT_EQ(switches.size(), 6u);
    EXPECT_EQ(attributes_of(switches, "aria-pressed"),
              (Strings{"true", "false", "true", "false", "true", "false"}));
    EXPECT_EQ(attributes_of(switches, "class"),
              (Strings{"settings__toggle settings__toggle--on", "settings__toggle",
                       "settings__toggle settings__toggle--on", "settings__toggle",
                       "settings__toggle settings__toggle--on", "settings__toggle"}));
    // Each switch is a button with no type attribute and a single empty knob child. Clicking them
    // in document order gives the calls order below.
    for (const Node& s : switches) {
        EXPECT_EQ(s.tag(), "button");
        EXPECT_FALSE(s.has_attribute("type"));
        ASSERT_EQ(s.children().size(), 1u);
        EXPECT_EQ(s.children()[0].attribute("class"), "settings__knob");
        EXPECT_TRUE(s.children()[0].children().empty());
        click(s);
    }
    // The recorded order fixes the switches' order: autostart, then the chat master and its three,
    // then auto update.
    EXPECT_EQ(calls, (Strings{"autostart", "master", "open", "locked", "result", "auto_update"}));
    // The master switch off only tones the list down; its switches keep working.
    EXPECT_EQ(first(page, "settings__chat-list")->attribute("class"),
              "settings__chat-list settings__chat-list--off");
    // Turning master on drops the --off modifier.
    v.chat_prefs.master = true;
    EXPECT_EQ(first(render(v), "settings__chat-list")->attribute("class"), "settings__chat-list");
}

TEST_F(SettingsPage, DelayCardAtItsEnds) {
    // Mounts the delay card alone, with the given minute count and recording handlers.
    const auto card = [&](std::uint32_t minutes) {
        return mount(&DelayCard,
                     DelayCardProps{
                         .texts = texts::settings_texts(Language::En),
                         .on_input = reactive::handler<std::string>(
                             [this](const std::string& t) { calls.push_back("delay " + t); }),
                         .on_decrease = recorder("down"),
                         .on_increase = recorder("up"),
                         .minutes = minutes,
                     });
    };
    const auto steps = [](const Node& n) { return html::find_by_class(n, "settings__step"); };

    // At zero, decrease is disabled and increase enabled; there is no number field, and a dash
    // with the No delay label takes its place.
    const Node zero = card(0);
    EXPECT_EQ(attributes_of(steps(zero), "aria-label"), (Strings{"decrease", "increase"}));
    EXPECT_EQ(texts_of(steps(zero)), (Strings{"\u2212", "+"}));
    EXPECT_TRUE(steps(zero)[0].has_attribute("disabled"));
    EXPECT_FALSE(steps(zero)[1].has_attribute("disabled"));
    EXPECT_TRUE(html::find_by_tag(zero, "input").empty());
    EXPECT_EQ(html::text_content(*first(zero, "settings__num-label")), "No delay");
    EXPECT_EQ(html::text_content(*first(zero, "settings__num-dash")), "\u2014");

    // At one, the label is singular and a number field appears with value 1 and bounds 0 to 10.
    const Node one = card(1);
    EXPECT_EQ(html::text_content(*first(one, "settings__num-label")), "minute");
    const auto field = html::find_by_tag(one, "input");
    ASSERT_EQ(field.size(), 1u);
    EXPECT_EQ(field[0].attribute("type"), "number");
    EXPECT_EQ(field[0].attribute("value"), "1");
    EXPECT_EQ(field[0].attribute("min"), "0");
    EXPECT_EQ(field[0].attribute("max"), "10");
    // Typing 4 reaches on_input as the text typed, then each step button calls its own action.
    input(field[0], "4");
    click(steps(one)[0]);
    click(steps(one)[1]);
    EXPECT_EQ(calls, (Strings{"delay 4", "down", "up"}));

    // At ten, the label is plural and only increase is disabled, the other end of the 0 to 10
    // range.
    const Node ten = card(10);
    EXPECT_EQ(html::text_content(*first(ten, "settings__num-label")), "minutes");
    EXPECT_EQ(html::find_by_tag(ten, "input")[0].attribute("value"), "10");
    EXPECT_FALSE(steps(ten)[0].has_attribute("disabled"));
    EXPECT_TRUE(steps(ten)[1].has_attribute("disabled"));
}

TEST_F(SettingsPage, UpdateLineAndDownloadFollowTheView) {
    SettingsView v = view();
    // An empty update message renders no status line at all.
    EXPECT_FALSE(first(render(v), "settings__update-status").has_value());
    v.update_message = "Update available: v0.2.0";
    v.update_class = "settings__update-status settings__update-status--avail";
    // With an update available, the line takes the given class and text, and an accent Download
    // button appears.
    v.update_available = true;
    Node page = render(v);
    const auto line = first(page, "settings__update-status");
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->attribute("class"), v.update_class);
    EXPECT_EQ(html::text_content(*line), "Update available: v0.2.0");
    const auto download = first(page, "settings__btn--accent");
    ASSERT_TRUE(download.has_value());
    EXPECT_EQ(html::text_content(*download), "Download");
    click(*download);
    // A failure message keeps the line but drops the button, since update_available is now false.
    v.update_message = "Couldn't check for updates. Try again later.";
    v.update_class = "settings__update-status settings__update-status--fail";
    v.update_available = false;
    page = render(v);
    EXPECT_TRUE(first(page, "settings__update-status").has_value());
    EXPECT_FALSE(first(page, "settings__btn--accent").has_value());
    // Only the one Download click was recorded.
    EXPECT_EQ(calls, Strings{"download"});
}

TEST_F(SettingsPage, LanguagePillsKeepTheirOrderAndNamesAndChooseTheirLanguage) {
    // Every interface language renders the same six pills: codes and names keep each language's
    // own form and a fixed order.
    for (const Language ui : texts::all_languages) {
        const Node page = render(view(ui));
        const auto pills = html::find_by_class(page, "settings__lang");
        ASSERT_EQ(pills.size(), 6u);
        EXPECT_EQ(texts_of(html::find_by_class(page, "settings__lang-code")),
                  (Strings{"EN", "PT", "ES", "DE", "FR", "IT"}));
        EXPECT_EQ(
            texts_of(html::find_by_class(page, "settings__lang-name")),
            (Strings{"English", "Português (BR)", "Español", "Deutsch", "Français", "Italiano"}));
        const auto active = html::find_by_class(page, "settings__lang--active");
        ASSERT_EQ(active.size(), 1u);
        // The active pill is the one at the language's enum value, so all_languages and the pills
        // share one order.
        EXPECT_EQ(active[0], pills[static_cast<std::size_t>(ui)]);
        // Clicks happen only on the English render: all six pills, then the active one again,
        // which still calls on_choose_language.
        if (ui == Language::En) {
            for (const Node& pill : pills) click(pill);
            click(pills[0]);  // the active one too
        }
    }
    // Six choices in pill order, plus the repeated English.
    EXPECT_EQ(chosen, (std::vector<Language>{Language::En, Language::Pt, Language::Es, Language::De,
                                             Language::Fr, Language::It, Language::En}));
}

TEST_F(SettingsPage, DeleteDialogAsksForTheWordAndEnablesDeletionOnlyWhenMatched) {
    // German, with a partial word typed and matched left false.
    SettingsView v = view(Language::De);
    v.delete_confirm_open = true;
    v.delete_confirm_text = "lösch";
    Node page = render(v);
    const auto backdrop = html::find_by_class(page, "settings__modal-backdrop");
    ASSERT_EQ(backdrop.size(), 1u);
    const Node box = *first(backdrop[0], "settings__modal");
    EXPECT_EQ(box.attribute("class"), "settings__modal");
    // The box stops click propagation without a click handler of its own. A click inside it
    // therefore does not reach the backdrop, whose click closes the dialog, as the last click
    // below shows.
    EXPECT_TRUE(html::stops(box, html::Event::Click));
    EXPECT_FALSE(html::handler_id(box, html::Event::Click).has_value());
    const auto& t = texts::settings_texts(Language::De);
    // The title joins two entries of the German texts and adds a question mark.
    EXPECT_EQ(html::text_content(*first(box, "settings__modal-title")),
              std::string(t[39]) + std::string(t[40]) + "?");
    EXPECT_EQ(html::find_by_class(box, "settings__consequence").size(), 5u);
    EXPECT_EQ(first(box, "settings__consequences-list")->attribute("class"),
              "settings__consequences-list");
    EXPECT_EQ(html::text_content(*first(box, "settings__confirm-label")),
              "Gib LÖSCHEN ein, um zu bestätigen");
    // The field echoes the typed text and uses the required word as placeholder, with autocomplete
    // and spellcheck off.
    Node field = *first(box, "settings__confirm-field");
    EXPECT_EQ(field.attribute("class"), "settings__confirm-field");
    EXPECT_EQ(field.attribute("value"), "lösch");
    EXPECT_EQ(field.attribute("placeholder"), "LÖSCHEN");
    EXPECT_EQ(field.attribute("autocomplete"), "off");
    EXPECT_EQ(field.attribute("spellcheck"), "false");
    Node confirm = *first(box, "settings__btn--destructive");
    // While not matched, the destructive button is disabled.
    EXPECT_TRUE(confirm.has_attribute("disabled"));
    // Typing the full word only records the text; the page does not decide the match itself.
    input(field, "löschen");

    // Only the matched flag changes and the text is still lösch. Yet the field gains its matched
    // class and Delete is enabled, so the page follows the flag, not the text.
    v.delete_confirm_matched = true;
    page = render(v);
    field = *first(page, "settings__confirm-field");
    EXPECT_EQ(field.attribute("class"), "settings__confirm-field settings__confirm-field--matched");
    // The actions hold cancel, then delete. Cancel and a backdrop click both call close_delete.
    const auto buttons = html::find_by_class(*first(page, "settings__actions"), "settings__btn");
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_FALSE(buttons[1].has_attribute("disabled"));
    click(buttons[0]);
    click(buttons[1]);
    click(html::find_by_class(page, "settings__modal-backdrop")[0]);
    EXPECT_EQ(calls, (Strings{"typed löschen", "close_delete", "delete", "close_delete"}));
}

TEST_F(SettingsPage, SignOutDialogNamesTheProductInEveryLanguage) {
    // In each language, the sign-out dialog uses the neutral variants, names the product and lists
    // four consequences, with no confirm field.
    for (const Language language : texts::all_languages) {
        SettingsView v = view(language);
        v.sign_out_confirm_open = true;
        const Node page = render(v);
        const auto box = first(page, "settings__modal--neutral");
        ASSERT_TRUE(box.has_value());
        EXPECT_TRUE(html::stops(*box, html::Event::Click));
        EXPECT_EQ(html::text_content(*first(*box, "settings__em--accent")), "Plinthora");
        EXPECT_EQ(first(*box, "settings__stamp")->attribute("class"),
                  "settings__stamp settings__stamp--neutral");
        EXPECT_EQ(first(*box, "settings__consequences-list")->attribute("class"),
                  "settings__consequences-list settings__consequences-list--neutral");
        EXPECT_EQ(html::find_by_class(*box, "settings__consequence").size(), 4u);
        EXPECT_FALSE(first(page, "settings__confirm-field").has_value());
        // Clicks happen only on the English render: cancel, sign out, then the backdrop.
        if (language == Language::En) {
            click(*first(*box, "settings__btn--ghost"));
            click(*first(*box, "settings__btn--signout"));
            click(html::find_by_class(page, "settings__modal-backdrop")[0]);
        }
    }
    EXPECT_EQ(calls, (Strings{"close_sign_out", "sign_out", "close_sign_out"}));
}

TEST_F(SettingsPage, AccountAndDangerButtonsOpenTheirDialogs) {
    // With the dialogs closed, each button found here is the one on its card.
    const Node page = render(view());
    const auto account = html::find_by_class(page, "settings__btn--center");
    ASSERT_FALSE(account.empty());
    EXPECT_EQ(html::text_content(account[0]), "Sign Out");
    click(account[0]);
    // The account Sign Out also carries the ghost class, so the second ghost button is Check for
    // Updates.
    const auto check = html::find_by_class(page, "settings__btn--ghost");
    EXPECT_EQ(texts_of(check), (Strings{"Sign Out", "Check for Updates"}));
    click(check[1]);
    const auto destructive = html::find_by_class(page, "settings__btn--destructive");
    // While the delete dialog is closed, only the Danger Zone's Delete is destructive.
    ASSERT_EQ(destructive.size(), 1u);
    EXPECT_EQ(html::text_content(destructive[0]), "Delete");
    click(destructive[0]);
    EXPECT_EQ(calls, (Strings{"open_sign_out", "check", "open_delete"}));
}

}  // namespace
}  // namespace plinthora::desktop_app::dashboard::settings
