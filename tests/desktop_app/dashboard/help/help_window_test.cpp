// The Help page in the program's real window: each dialog opened and closed with the real
// pointer, its fields typed into with real key events at full speed, hostile text pasted, and
// both forms sent to the fake backend. Saves a screenshot of the page and of each dialog, in
// English and German, when PL_SCREENSHOT_DIR is set.
#include "fakes/fake_backend.hpp"
#include "support/becomes.hpp"
#include "support/main_loop.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"
#include "support/ui.hpp"
#include "texts/texts.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace plinthora::testing {
namespace {

using namespace std::chrono_literals;
using Text = reactive::Signal<std::string> hooks::help::HelpValues::*;
using Flag = reactive::Signal<bool> hooks::help::HelpValues::*;

// Encodes a string as a JSON literal. This embeds selectors in page scripts and gives the
// JSON-encoded form in which page results are compared.
std::string json(const std::string& text) {
    return nlohmann::json(text).dump();
}

// A signed-in session; its login and display name come back as the reporter fields of a sent
// report.
Session signed_in() {
    Session session;
    session.twitch_user_id = "424242";
    session.session_token = "session-token-1";
    session.access_token = "access-token-1";
    session.profile.display = "Streamer_Name";
    session.profile.login = "streamer_name";
    return session;
}

// The app on a virtual clock that no test moves (the start-up checks wait at their first pause),
// on the Help page, with the backend at the fake.
class HelpWindow : public ::testing::Test {
protected:
    // Opens the app in a window on the fixture's services, waits until it is shown, then moves to
    // the dashboard's Help page. The first assertion fails with "no display" where no window can
    // open.
    void SetUp() override {
        ui = std::make_unique<AppInWindow>(test.services);
        ASSERT_TRUE(ui->opened()) << "no display";
        ASSERT_TRUE(ui->wait_revealed());
        ui->app().screen().set(AppScreen{ScreenDashboard{}});
        ui->app().nav_page().set(NavPage::Help);
        ui->settle();
    }
    // Closes the window while the fake backend, environment and folder are still alive.
    void TearDown() override { ui.reset(); }

    // Settles first so the script sees the latest render. A failed evaluation yields `<error>`,
    // which matches no expected result.
    std::string js(const std::string& expression) {
        ui->settle();
        return eval(ui->window(), expression).value_or("<error>");
    }
    // What the page shows after an input, once it has come.
    ::testing::AssertionResult shows(const std::string& expression, const std::string& expected) {
        // Retries until the expression evaluates to the expected text, so results that arrive
        // after an input are awaited.
        return page_becomes(*ui, expression, expected);
    }
    // The test's own changes are on the page before the pointer looks for the element.
    bool click_on(const std::string& selector) {
        ui->settle();
        // Settles first, so the click lands on the current layout.
        return click(ui->window(), selector);
    }
    // A point of the backdrop that no box covers: inside its 16-px margin.
    bool click_backdrop() { return click_at(ui->window(), Point{8, 400}); }
    ::testing::AssertionResult focused(const std::string& selector) {
        // Waits until the focused element matches the selector.
        return shows("document.activeElement.matches(" + json(selector) + ")", "true");
    }
    // Types into the field and waits until the help state holds the text: keys still queued in
    // the window would otherwise go to whatever a next click focuses.
    ::testing::AssertionResult type_into(const std::string& selector, const std::string& text,
                                         Text value) {
        // Each step returns a failure naming what was missing; the last waits until the help state
        // holds exactly the typed text.
        if (!click_on(selector)) return ::testing::AssertionFailure() << "no " << selector;
        if (auto focus = focused(selector); !focus) return focus;
        if (!type_text(ui->window(), text)) return ::testing::AssertionFailure() << "no keys";
        return becomes([&] { return (help().*value).peek(); }, text);
    }
    // The backdrop's size, and whether the box lies within its margin without scrolling itself.
    std::string fits() {
        // Returns a JSON array of backdrop width, height and a fit flag. The flag requires the box
        // within 16 px of each edge of a 600×700 window, so right ≤ 584 and bottom ≤ 684 with half
        // a pixel of slack, and no scrolling inside the box.
        return js(
            "(function(){var b=document.querySelector('.help-modal');var "
            "r=b.getBoundingClientRect();"
            "var d=document.querySelector('.help-modal__backdrop').getBoundingClientRect();"
            "return [d.width, d.height, r.left >= 16 && r.right <= 584 && r.top >= 16 && "
            "r.bottom <= 684.5 && b.scrollHeight <= b.clientHeight];})()");
    }
    // The count of open dialog boxes, as text.
    std::string dialogs() { return js("document.querySelectorAll('.help-modal').length"); }
    ::testing::AssertionResult dialogs_become(int count) {
        return shows("document.querySelectorAll('.help-modal').length", std::to_string(count));
    }
    // The app's help state, read through `peek` and set directly by the tests.
    const hooks::help::HelpValues& help() { return ui->app().help(); }
    // `then`: a page script run after each language change (a scroll, say).
    void shoot(const std::string& name, const std::string& then = "") {
        // Saves one shot per language, running `then` after each switch, and returns to English so
        // later steps see English texts.
        for (const Language language : {Language::En, Language::De}) {
            ui->app().language().set(language);
            ui->settle();
            if (!then.empty()) js(then);
            EXPECT_TRUE(save_screenshot(ui->window(),
                                        name + "-" + (language == Language::En ? "en" : "de")));
        }
        ui->app().language().set(Language::En);
        ui->settle();
    }

    // `worker` points the app at the fake backend. It is declared before `test` and `ui`, so the
    // variable is set before the app starts.
    fakes::FakeBackend backend;
    ScopedEnv worker{"PL_WORKER_URL", backend.base_url().c_str()};
    reactive::VirtualClock clock{1'700'000'000'000};
    TempFolder folder;
    // The services record URLs the app opens in `opened`, which the documentation test reads.
    TestServices test{clock, folder.path()};
    std::unique_ptr<AppInWindow> ui;
};

TEST_F(HelpWindow, ThePageShowsItsSevenCardsWithinTheWindow) {
    EXPECT_EQ(js("[...document.querySelectorAll('.help__card')].map(e => e.dataset.label)"),
              R"(["How Predictions Work","Match Timeline","Stream Delay","Your Record",)"
              R"("Chat Messages","Troubleshooting","About"])");
    EXPECT_EQ(dialogs(), "0");
    // The check is the same for every language: no sideways scroll, the widest card at least 16 px
    // inside, and a page 600 px wide.
    for (const Language language : {Language::En, Language::De, Language::Fr}) {
        ui->app().language().set(language);
        // Nothing scrolls sideways, and no card is wider than the content area.
        EXPECT_EQ(js("(function(){var c=document.querySelector('.nav__content');"
                     "var r=Math.max(...[...document.querySelectorAll('.help__card')]"
                     ".map(e => e.getBoundingClientRect().right));"
                     "return [c.scrollWidth === c.clientWidth, r <= c.clientWidth - 16 + 0.5,"
                     " document.documentElement.scrollWidth];})()"),
                  "[true,true,600]");
    }
    ui->app().language().set(Language::En);
    shoot("help-page-top");
    // Scrolls so the fourth card sits 8 px below the top.
    shoot("help-page-middle",
          "document.querySelector('.nav__content').scrollTop = "
          "document.querySelectorAll('.help__card')[3].offsetTop - 8");
    // A scroll target past the end clamps to the bottom, which shows the About card.
    shoot("help-page-about", "document.querySelector('.nav__content').scrollTop = 1e6");
}

TEST_F(HelpWindow, EachDialogOpensByItsButtonAndClosesOnlyThroughItsBackdropOrButton) {
    // `button` is the 1-based position used in `nth-child`, and `flag` is the help signal that
    // must open.
    struct Case {
        int button;  // position among the About buttons
        Flag flag;
        const char* title;
        const char* inside;  // an element in the box that a click must not close it through
        const char* name;
    };
    const std::vector<Case> cases = {
        {1, &hooks::help::HelpValues::docs_open, "Read The Docs", ".help-modal__list-item",
         "help-dialog-docs"},
        {2, &hooks::help::HelpValues::bug_open, "Report A Bug", ".help-modal__lead",
         "help-dialog-bug"},
        {3, &hooks::help::HelpValues::support_open, "Get In Touch", ".help-modal__input",
         "help-dialog-support"},
        {4, &hooks::help::HelpValues::twitch_policy_open, "Twitch Policy", ".help-modal__body",
         "help-dialog-twitch-policy"},
        {5, &hooks::help::HelpValues::riot_legal_open, "Riot Games Legal", ".help-modal__body",
         "help-dialog-riot-legal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string button = ".about__btn:nth-child(" + std::to_string(c.button) + ")";
        // Reads the case's flag through its member pointer without subscribing.
        const auto open = [&] { return (help().*c.flag).peek(); };
        ASSERT_TRUE(click_on(button));
        EXPECT_TRUE(becomes(open, true));
        ASSERT_TRUE(dialogs_become(1));
        // Compared JSON-encoded, as page results come back.
        EXPECT_EQ(js("document.querySelector('.help-modal__title').textContent"), json(c.title));
        // In every language the dialog lies over the whole window and its box fits inside.
        for (const Language language : texts::all_languages) {
            ui->app().language().set(language);
            EXPECT_EQ(fits(), "[600,700,true]") << static_cast<int>(language);
        }
        ui->app().language().set(Language::En);
        shoot(c.name);

        // Clicks on the title and on an element inside the box must leave the dialog open, since
        // the box stops clicks.
        ASSERT_TRUE(click_on(".help-modal__title"));
        ASSERT_TRUE(click_on(c.inside));
        EXPECT_TRUE(open());
        EXPECT_EQ(dialogs(), "1");

        // Only the margin of the backdrop closes the dialog.
        ASSERT_TRUE(click_backdrop());
        EXPECT_TRUE(becomes(open, false));
        EXPECT_TRUE(dialogs_become(0));

        // Its own Cancel or Close button closes it as well.
        ASSERT_TRUE(click_on(button));
        ASSERT_TRUE(dialogs_become(1));
        // The first button of the actions row is the Cancel or Close button.
        ASSERT_TRUE(click_on(".help-modal__actions .help-modal__btn:first-child"));
        EXPECT_TRUE(becomes(open, false));
        EXPECT_TRUE(dialogs_become(0));
    }
    // The documentation dialog's site button opens the browser and leaves the dialog open.
    ASSERT_TRUE(click_on(".about__btn:nth-child(1)"));
    EXPECT_TRUE(shows("document.querySelector('.help-modal__visit-url')?.textContent",
                      "\"docs.plinthora.example\""));
    // No URL is opened before the click.
    EXPECT_TRUE(test.opened->empty());
    ASSERT_TRUE(click_on(".help-modal__visit-url"));
    // The click opens the full URL with its scheme, while the dialog shows only the host.
    EXPECT_TRUE(becomes([&] { return *test.opened; },
                        std::vector<std::string>{"https://docs.plinthora.example"}));
    EXPECT_EQ(dialogs(), "1");
}

TEST_F(HelpWindow, EveryFieldTakesFastTypingAndAnEditInTheMiddle) {
    // `email` marks e-mail inputs; they expose no selection, so the caret checks are skipped for
    // them.
    struct Case {
        Flag open;
        const char* field;
        Text value;
        bool email;  // e-mail fields have no caret to read back
    };
    // `nth-child` counts every sibling in the box, not only fields.
    const std::vector<Case> cases = {
        {&hooks::help::HelpValues::bug_open, ".help-modal__field:nth-child(4) textarea",
         &hooks::help::HelpValues::bug_what, false},
        {&hooks::help::HelpValues::bug_open, ".help-modal__field:nth-child(5) textarea",
         &hooks::help::HelpValues::bug_doing, false},
        {&hooks::help::HelpValues::bug_open, ".help-modal input[type=email]",
         &hooks::help::HelpValues::bug_email, true},
        {&hooks::help::HelpValues::support_open, ".help-modal input[type=text]",
         &hooks::help::HelpValues::support_subject, false},
        {&hooks::help::HelpValues::support_open, ".help-modal textarea",
         &hooks::help::HelpValues::support_message, false},
        {&hooks::help::HelpValues::support_open, ".help-modal input[type=email]",
         &hooks::help::HelpValues::support_email, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Both dialogs are closed first, so only the case's dialog is open and its selectors match
        // one form.
        help().bug_open.set(false);
        help().support_open.set(false);
        (help().*c.open).set(true);
        ui->settle();
        ASSERT_TRUE(click_on(c.field));
        ASSERT_TRUE(focused(c.field));

        const auto holds = [&](const std::string& text) {
            return becomes([&] { return (help().*c.value).peek(); }, text);
        };
        std::string expected;
        if (c.email) {
            ASSERT_TRUE(type_text(ui->window(), "streamer@example.org"));
            // "@example.org" is 12 characters, so the caret lands before the `@` and "+bugs" goes
            // in there.
            ASSERT_TRUE(press_key(ui->window(), "Left", 12));
            ASSERT_TRUE(type_text(ui->window(), "+bugs"));
            expected = "streamer+bugs@example.org";
        } else {
            ASSERT_TRUE(type_text(ui->window(), "Overlay froze at first blood"));
            // "first blood" is 11 characters, so "the " is inserted just before it.
            ASSERT_TRUE(press_key(ui->window(), "Left", 11));
            ASSERT_TRUE(type_text(ui->window(), "the "));
            ASSERT_TRUE(holds("Overlay froze at the first blood"));
            // The selection survives the renders too: it is replaced by what comes next.
            ASSERT_TRUE(press_key(ui->window(), "shift+Left", 4));
            EXPECT_TRUE(
                shows("[document.activeElement.selectionStart, "
                      "document.activeElement.selectionEnd]",
                      "[17,21]"));
            // Typing replaces the selected "the " with "its ", leaving the caret at 21.
            ASSERT_TRUE(type_text(ui->window(), "its "));
            expected = "Overlay froze at its first blood";
        }
        EXPECT_TRUE(holds(expected));
        // The field's value and the help state must agree, and the focus must not have moved.
        EXPECT_EQ(js("document.activeElement.value"), json(expected));
        EXPECT_EQ(js("document.activeElement.matches(" + json(c.field) + ")"), "true");
        if (!c.email) {
            EXPECT_TRUE(
                shows("[document.activeElement.selectionStart, "
                      "document.activeElement.selectionEnd]",
                      "[21,21]"));
        }
    }
    // The send buttons follow their forms; closing and reopening shows the texts again.
    help().bug_open.set(true);
    help().support_open.set(false);
    EXPECT_EQ(js("document.querySelector('.help-modal__btn--submit').disabled"), "false");
    ASSERT_TRUE(click_backdrop());
    ASSERT_TRUE(dialogs_become(0));
    // Reopening shows the typed text again, so closing keeps the form's state.
    ASSERT_TRUE(click_on(".about__btn:nth-child(2)"));
    EXPECT_TRUE(shows("document.querySelector('.help-modal__field:nth-child(5) textarea')?.value",
                      json("Overlay froze at its first blood")));
}

TEST_F(HelpWindow, ABugReportTypedAndSentInGerman) {
    ui->app().session().set(signed_in());
    ui->app().language().set(Language::De);
    ASSERT_TRUE(click_on(".about__btn:nth-child(2)"));
    // The empty form cannot be sent.
    EXPECT_TRUE(shows("document.querySelector('.help-modal__btn--submit')?.disabled", "true"));
    // The fifth pill's label shows in German once it is chosen.
    ASSERT_TRUE(click_on(".help-modal__pill:nth-child(5)"));
    EXPECT_TRUE(
        shows("document.querySelector('.help-modal__pill--active').textContent", "\"Absturz\""));
    ASSERT_TRUE(type_into(".help-modal__field:nth-child(4) textarea",
                          "Overlay weg nach dem ersten Blut", &hooks::help::HelpValues::bug_what));
    ASSERT_TRUE(type_into(".help-modal__field:nth-child(5) textarea", "Streamen",
                          &hooks::help::HelpValues::bug_doing));
    // Clicking the diagnostics head turns attachment off, and the checkbox loses its `--on`
    // modifier.
    ASSERT_TRUE(click_on(".help-modal__dx-head"));
    EXPECT_TRUE(shows("document.querySelector('.help-modal__checkbox').className",
                      "\"help-modal__checkbox\""));
    ASSERT_TRUE(click_on(".help-modal__btn--submit"));

    // A successful send closes the dialog.
    ASSERT_TRUE(backend.wait_for_requests(1, 5s));
    ASSERT_TRUE(becomes([&] { return help().bug_open.peek(); }, false));
    const auto seen = backend.requests_to("/v1/feedback");
    ASSERT_EQ(seen.size(), 1u);
    // Diagnostics are empty because attachment was off. `kind` is the pill's label in the current
    // language, and the reporter fields come from the session.
    EXPECT_EQ(seen[0].body,
              R"({"kind":"Absturz","what":"Overlay weg nach dem ersten Blut","doing":"Streamen",)"
              R"("diagnostics":[],"email":"","app_version":"0.1.0-alpha","client_os":"windows",)"
              R"("reporter_login":"streamer_name","reporter_display":"Streamer_Name"})");
    EXPECT_EQ(dialogs(), "0");
    // Reopened after a send, the fields are empty but the chosen category stays.
    ASSERT_TRUE(click_on(".about__btn:nth-child(2)"));
    EXPECT_TRUE(
        shows("[...document.querySelectorAll('.help-modal__textarea, .help-modal__input')]"
              ".map(e => e.value)",
              R"(["","",""])"));
    EXPECT_EQ(js("document.querySelector('.help-modal__pill--active').textContent"), "\"Absturz\"");
}

TEST_F(HelpWindow, AFailedSendShowsTheErrorLineAndKeepsTheForm) {
    ui->app().session().set(signed_in());
    // Every support request now gets a 500 reply.
    backend.script("/v1/support", fakes::Reply{.status = 500, .body = "down"});
    ASSERT_TRUE(click_on(".about__btn:nth-child(3)"));
    ASSERT_TRUE(type_into(".help-modal input[type=text]", "Billing",
                          &hooks::help::HelpValues::support_subject));
    // A subject alone is not enough to send.
    EXPECT_EQ(js("document.querySelector('.help-modal__btn--submit').disabled"), "true");
    ASSERT_TRUE(type_into(".help-modal textarea", "Charged twice",
                          &hooks::help::HelpValues::support_message));
    ASSERT_TRUE(click_on(".help-modal__btn--submit"));
    // The failure sets `support_error`, and the form keeps what was typed.
    ASSERT_TRUE(becomes([&] { return help().support_error.peek(); }, true));
    EXPECT_EQ(js("document.querySelector('.help-modal__error').textContent"),
              json("Couldn't send — check your connection and try again."));
    EXPECT_EQ(js("document.querySelector('.help-modal textarea').value"), "\"Charged twice\"");
    EXPECT_EQ(js("document.querySelector('.help-modal__btn--submit').textContent"),
              "\"Send Message\"");
    // Only one request was made for the one click.
    EXPECT_EQ(backend.requests_to("/v1/support").size(), 1u);
    shoot("help-dialog-support-error");
    help().support_open.set(false);
    help().bug_error.set(true);
    help().bug_open.set(true);
    // The bug dialog with its error line must still fit in every language.
    for (const Language language : texts::all_languages) {
        ui->app().language().set(language);
        EXPECT_EQ(fits(), "[600,700,true]") << static_cast<int>(language);
    }
    shoot("help-dialog-bug-error");
    help().bug_open.set(false);
    help().support_open.set(true);

    // While a send is on its way the button says so and takes no click.
    help().support_sending.set(true);
    EXPECT_EQ(js("[document.querySelector('.help-modal__btn--submit').textContent, "
                 "document.querySelector('.help-modal__btn--submit').disabled]"),
              R"(["Sending…",true])");
    help().support_sending.set(false);

    // Reopened, the dialog still shows the line until the next send starts.
    ASSERT_TRUE(click_backdrop());
    ASSERT_TRUE(dialogs_become(0));
    ASSERT_TRUE(click_on(".about__btn:nth-child(3)"));
    EXPECT_TRUE(shows("document.querySelectorAll('.help-modal__error').length", "1"));
}

TEST_F(HelpWindow, HostileTextIsShownInertAndPastedAndSentAsTyped) {
    ui->app().session().set(signed_in());
    std::string hostile =
        "<script>window.pwned=1</script></textarea><img src=x onerror="
        "\"window.pwned=2\"><b>bold</b> &amp; \"quotes\" 'single'";
    // The length argument keeps all four control characters in the string.
    hostile += std::string("\x01\x07\x1b\t", 4);
    // A line separator and a character outside the Basic Multilingual Plane.
    hostile += "\u2028\U0001F600 end";
    std::string big;
    while (big.size() < 100'000) big += "</textarea><script>window.pwned=3</script> ";
    big += "tail";

    // Set before opening, so the first render already shows the text.
    help().bug_doing.set(hostile);
    help().bug_open.set(true);
    ui->settle();
    // Shown as text: no element came of it, and the field holds it exactly.
    const std::string doing = ".help-modal__field:nth-child(5) textarea";
    // The field shows the text exactly, JSON-compared.
    EXPECT_EQ(js("document.querySelector(" + json(doing) + ").value"), json(hostile));
    // No script, image or bold element inside the box, and no script ran.
    EXPECT_EQ(js("[document.querySelectorAll('.help-modal script, .help-modal img, "
                 ".help-modal b').length, typeof window.pwned]"),
              R"([0,"undefined"])");

    // A real copy and paste (ctrl+a, ctrl+c, ctrl+v) into "What happened?".
    // The copy is done before the click moves the focus.
    const auto copy_all_of = [&](const std::string& field, const std::string& text) {
        // Each step short-circuits. The last waits until the clipboard holds exactly the text, so
        // the paste that follows uses it.
        return click_on(field) && focused(field) && press_key(ui->window(), "ctrl+a") &&
               press_key(ui->window(), "ctrl+c") &&
               becomes(clipboard_text, std::optional<std::string>(text));
    };
    ASSERT_TRUE(copy_all_of(doing, hostile));
    const std::string what = ".help-modal__field:nth-child(4) textarea";
    ASSERT_TRUE(click_on(what));
    ASSERT_TRUE(focused(what));
    ASSERT_TRUE(press_key(ui->window(), "ctrl+v"));
    EXPECT_TRUE(becomes([&] { return help().bug_what.peek(); }, hostile));

    // 100 kB of markup, pasted the same way into the support message.
    help().bug_open.set(false);
    help().support_subject.set(big);
    help().support_open.set(true);
    ui->settle();
    ASSERT_TRUE(copy_all_of(".help-modal input[type=text]", big));
    ASSERT_TRUE(click_on(".help-modal textarea"));
    ASSERT_TRUE(focused(".help-modal textarea"));
    ASSERT_TRUE(press_key(ui->window(), "ctrl+v"));
    // Waits on the size. The contents are then compared as one truth value, so a mismatch prints
    // no 100 kB strings.
    EXPECT_TRUE(becomes([&] { return help().support_message.peek().size(); }, big.size()));
    EXPECT_TRUE(help().support_message.peek() == big);
    EXPECT_EQ(js("[document.querySelector('.help-modal textarea').value.length, "
                 "document.querySelectorAll('.help-modal script').length, typeof window.pwned]"),
              "[" + std::to_string(big.size()) + R"(,0,"undefined"])");

    // The message and subject now hold the text, so the form can be sent.
    ASSERT_TRUE(click_on(".help-modal__btn--submit"));
    ASSERT_TRUE(becomes([&] { return help().support_open.peek(); }, false));
    const auto support = backend.requests_to("/v1/support");
    ASSERT_EQ(support.size(), 1u);
    const auto body = nlohmann::json::parse(support[0].body);
    // The JSON body carries both fields unchanged.
    EXPECT_TRUE(body["subject"] == big);
    EXPECT_TRUE(body["message"] == big);

    help().support_open.set(false);
    help().bug_open.set(true);
    ui->settle();
    // The bug form holds the pasted "what" and the preset "doing", so it can be sent.
    ASSERT_TRUE(click_on(".help-modal__btn--submit"));
    ASSERT_TRUE(becomes([&] { return help().bug_open.peek(); }, false));
    const auto report = backend.requests_to("/v1/feedback");
    ASSERT_EQ(report.size(), 1u);
    const auto sent = nlohmann::json::parse(report[0].body);
    EXPECT_EQ(sent["what"], hostile);
    EXPECT_EQ(sent["doing"], hostile);
    // Sending ran no page script.
    EXPECT_EQ(js("typeof window.pwned"), "\"undefined\"");
}

TEST_F(HelpWindow, ALoneSurrogateFromThePageArrivesAsAReplacementCharacter) {
    help().bug_open.set(true);
    ui->settle();
    const std::string field = ".help-modal__field:nth-child(4) textarea";
    // Sets the value to a lone high surrogate, two lone low surrogates and one valid pair. The
    // bubbling `input` event reaches the page's handler as typing would.
    const std::string send = "(function(){var e=document.querySelector(" + json(field) +
                             ");e.value='a\\uD800b\\uDC00\\uDC00c\\uD83D\\uDE00';"
                             "e.dispatchEvent(new Event('input',{bubbles:true}));})()";
    js(send);
    EXPECT_TRUE(wait_for([&] { return !help().bug_what.peek().empty(); }, 3s));
    // Each lone surrogate becomes U+FFFD, and the valid pair stays one emoji.
    EXPECT_EQ(help().bug_what.peek(), "a\uFFFDb\uFFFD\uFFFDc\U0001F600");
    // The same where the page has no String.prototype.toWellFormed.
    help().bug_what.set("");
    // Without `toWellFormed` the page must still produce the same replacement.
    js("delete String.prototype.toWellFormed");
    js(send);
    EXPECT_TRUE(wait_for([&] { return !help().bug_what.peek().empty(); }, 3s));
    EXPECT_EQ(help().bug_what.peek(), "a\uFFFDb\uFFFD\uFFFDc\U0001F600");
    // The re-rendered field shows the replaced text too.
    EXPECT_EQ(js("document.querySelector(" + json(field) + ").value"),
              json("a\uFFFDb\uFFFD\uFFFDc\U0001F600"));
}

}  // namespace
}  // namespace plinthora::testing
