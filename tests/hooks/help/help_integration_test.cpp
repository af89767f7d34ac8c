// The help forms' sends against the fake backend over real loopback HTTP: the exact bodies, the
// flags around a send, and what a refusal, a missing account or a blank form does.
#include "fakes/fake_backend.hpp"
#include "hooks/help/help.hpp"
#include "platform/build_settings/build_settings.hpp"
#include "reactive/runtime.hpp"
#include "support/main_loop.hpp"
#include "support/memory_credential_store.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"
#include "texts/rows.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace plinthora::hooks::help {
namespace {

using fakes::Reply;
using namespace std::chrono_literals;

// The session each HelpSends test starts with. Its session token is what every Authorization
// header must carry, and its login and display are the reporter fields expected in each body.
Session signed_in() {
    Session session;
    session.twitch_user_id = "424242";
    session.session_token = "session-token-1";
    session.access_token = "access-token-1";
    session.profile.display = "Streamer_Name";
    session.profile.login = "streamer_name";
    return session;
}

// Fixture for the submit handlers. Members are built in declaration order and destroyed in
// reverse, so the backend exists before worker reads its base URL, and the runtime outlives
// everything declared after it.
class HelpSends : public ::testing::Test {
protected:
    // Sets the three bug texts before a submit. A successful send empties them, so tests that send
    // more than once refill them each time.
    void fill_bug(std::string what, std::string doing, std::string email) {
        values.bug_what.set(std::move(what));
        values.bug_doing.set(std::move(doing));
        values.bug_email.set(std::move(email));
    }
    void fill_support(std::string subject, std::string message, std::string email) {
        values.support_subject.set(std::move(subject));
        values.support_message.set(std::move(message));
        values.support_email.set(std::move(email));
    }
    // Waits up to five seconds for bug_sending to be false, the tests' sign that a send has ended
    // either way. A timeout returns false, so ASSERT_TRUE stops the test before it reads
    // half-finished state.
    bool settled_bug() {
        return testing::wait_for([&] { return !values.bug_sending.peek(); }, 5s);
    }
    bool settled_support() {
        return testing::wait_for([&] { return !values.support_sending.peek(); }, 5s);
    }

    reactive::Runtime runtime;
    fakes::FakeBackend backend;
    // Points PL_WORKER_URL at the loopback fake, so every send in a test reaches it. A test can
    // override this with its own ScopedEnv.
    testing::ScopedEnv worker{"PL_WORKER_URL", backend.base_url().c_str()};
    HelpValues values;
    // Signed in by default; the signed-out test sets it to nullopt.
    context::login::SessionValue session{signed_in()};
    // English by default. The first test switches to German to check the localised kind and
    // diagnostic rows.
    reactive::Signal<Language> language{Language::En};
    // Mid-game with both links up, unless a test says otherwise.
    DiagnosticSources diagnostics{reactive::Signal<MatchStage>{MatchStage::Locked}, online_links()};

    // Both links are Online, so by default the Twitch row reads connected and the server row reads
    // the backend host followed by " · OK".
    static context::titlebar::TitleBarStatus online_links() {
        context::titlebar::TitleBarStatus links;
        links.twitch.set(LinkStatus::Online);
        links.server.set(LinkStatus::Online);
        return links;
    }
};

// "Linux · x64" on this build: the platform and processor the compiler targets.
std::string built_for() {
#if defined(__aarch64__)
    return "Linux · arm64";
#else
    return "Linux · x64";
#endif
}

// Category 4 in German gives the kind "Absturz". The three texts are trimmed of leading and
// trailing spaces, tabs and line feeds, while the inner quotes survive as JSON escapes. The Locked
// stage gives "Geschlossene Tipps", and both links Online give the connected and host rows.
TEST_F(HelpSends, AGermanReportCarriesItsKindDiagnosticsAndIdentityAndClosesTheDialog) {
    language.set(Language::De);
    values.bug_open.set(true);
    values.bug_category.set(4);
    fill_bug("  Absturz beim \"Ersten Blut\"\n", "\tStreamen ", " me@example.org ");
    on_submit_bug_report(values, session, language, diagnostics);
    // Still true right after the call: the send completes later on the main loop, which
    // settled_bug keeps pumping.
    EXPECT_TRUE(values.bug_sending.peek());
    ASSERT_TRUE(settled_bug());

    const auto seen = backend.requests_to("/v1/feedback");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_TRUE(seen[0].header("Authorization") == "Bearer session-token-1");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
    // The expected host comes from the same build settings the program uses, so the test stays
    // correct whatever backend URL the build is configured with.
    const std::string host(texts::detail::host_of(platform::build_settings().backend_url));
    std::string expected = R"j({"kind":"Absturz","what":"Absturz beim \"Ersten Blut\"",)j";
    expected += R"j("doing":"Streamen","diagnostics":[["App-Version","0.1.0-alpha · )j" +
                built_for() + R"j("],)j";
    expected += R"j(["League-Phase","Geschlossene Tipps"],["Twitch-Sitzung","Verbunden"],)j";
    expected += R"j(["Serververbindung",")j" + host + R"j( · OK"]],"email":"me@example.org",)j";
    // The backend may rely on the client's system as it has always been sent.
    expected += R"j("app_version":"0.1.0-alpha","client_os":"windows",)j";
    expected += R"j("reporter_login":"streamer_name","reporter_display":"Streamer_Name"})j";
    EXPECT_EQ(seen[0].body, expected);

    // A successful send closes the dialog, leaves the error line off and empties the three texts.
    EXPECT_FALSE(values.bug_open.peek());
    EXPECT_FALSE(values.bug_error.peek());
    EXPECT_EQ(values.bug_what.peek(), "");
    EXPECT_EQ(values.bug_doing.peek(), "");
    EXPECT_EQ(values.bug_email.peek(), "");
    // The kind and the switch stay as chosen.
    EXPECT_EQ(values.bug_category.peek(), 4u);
    // Still on: attach_diagnostics starts true and the test never touched it.
    EXPECT_TRUE(values.attach_diagnostics.peek());
}

// Each case sets language, stage and both links, sends once, and compares the diagnostics in the
// body with the table. It also calls bug_diagnostics directly, so the sent list matches the pure
// function for the same inputs. Offline and Retrying both show "—", and the server row shows host
// and " · OK" only when Online.
TEST_F(HelpSends, DiagnosticsAreWhatTheProgramSeesWhenTheReportIsSent) {
    const std::string host(texts::detail::host_of(platform::build_settings().backend_url));
    const std::string version = "0.1.0-alpha · " + built_for();
    struct Case {
        MatchStage stage;
        LinkStatus twitch, server;
        Language language;
        Diagnostics sent;
    };
    const Case cases[] = {
        {MatchStage::ChampSelect,
         LinkStatus::Offline,
         LinkStatus::Online,
         Language::En,
         {{"App version", version},
          {"League phase", "Champ Select"},
          {"Twitch session", "—"},
          {"Server connection", host + " · OK"}}},
        {MatchStage::OpenLeague,
         LinkStatus::Retrying,
         LinkStatus::Offline,
         Language::Fr,
         {{"Version de l'app", version},
          {"Phase de League", "Hors partie"},
          {"Session Twitch", "—"},
          {"Connexion serveur", "—"}}},
        {MatchStage::Resolved,
         LinkStatus::Online,
         LinkStatus::Retrying,
         Language::En,
         {{"App version", version},
          {"League phase", "Resolved Predictions"},
          {"Twitch session", "Connected"},
          {"Server connection", "—"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(texts::language_code(c.language));
        language.set(c.language);
        diagnostics.stage.set(c.stage);
        diagnostics.links.twitch.set(c.twitch);
        diagnostics.links.server.set(c.server);
        // The backend keeps requests across iterations, so each case checks for exactly one more
        // than before.
        const std::size_t before = backend.requests_to("/v1/feedback").size();
        // Refilled every time because the previous successful send emptied the form.
        fill_bug("It froze", "", "");
        on_submit_bug_report(values, session, language, diagnostics);
        ASSERT_TRUE(settled_bug());
        const auto seen = backend.requests_to("/v1/feedback");
        ASSERT_EQ(seen.size(), before + 1);
        const auto body = nlohmann::json::parse(seen.back().body);
        EXPECT_EQ(body.at("diagnostics").get<Diagnostics>(), c.sent);
        EXPECT_EQ(bug_diagnostics(c.language, {c.stage, c.twitch, c.server}), c.sent);
    }
}

// With the switch off, diagnostics is still sent, as an empty array. Category 0 in English is "UI
// Glitch", and blank doing and email go as empty strings.
TEST_F(HelpSends, WithoutDiagnosticsTheListIsEmpty) {
    values.attach_diagnostics.set(false);
    fill_bug("It froze", "", "");
    on_submit_bug_report(values, session, language, diagnostics);
    ASSERT_TRUE(settled_bug());
    const auto seen = backend.requests_to("/v1/feedback");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body,
              R"({"kind":"UI Glitch","what":"It froze","doing":"","diagnostics":[],"email":"",)"
              R"("app_version":"0.1.0-alpha","client_os":"windows",)"
              R"("reporter_login":"streamer_name","reporter_display":"Streamer_Name"})");
}

TEST_F(HelpSends, ABlankReportOrSupportRequestSendsNothingAndChangesNothing) {
    values.bug_open.set(true);
    // A "what" made only of space, line feed, tab, no-break space and CRLF counts as blank. The
    // handler refuses before setting bug_sending and clears nothing.
    fill_bug(" \n\t\u00a0 \r\n", "doing", "me@example.org");
    on_submit_bug_report(values, session, language, diagnostics);
    EXPECT_FALSE(values.bug_sending.peek());
    EXPECT_FALSE(values.bug_error.peek());

    values.support_open.set(true);
    // Either a blank message or a blank subject is enough to block a support send.
    for (const auto& [subject, message] : {std::pair{"Billing", "  \n "}, {" ", "Hello"}}) {
        fill_support(subject, message, "");
        on_submit_support(values, session);
        EXPECT_FALSE(values.support_sending.peek());
    }
    // Gives any stray request time to reach the backend before asserting that none did.
    testing::pump_for(200ms);
    EXPECT_TRUE(backend.requests().empty());
    EXPECT_EQ(values.bug_doing.peek(), "doing");
    EXPECT_TRUE(values.bug_open.peek());
    EXPECT_TRUE(values.support_open.peek());
}

// Signed out, both forms end with their error line on and keep their dialog and texts, and the
// backend receives nothing.
TEST_F(HelpSends, SignedOutNothingIsSentAndTheErrorLineShows) {
    session.set(std::nullopt);
    values.bug_open.set(true);
    fill_bug("It froze", "", "");
    on_submit_bug_report(values, session, language, diagnostics);
    ASSERT_TRUE(settled_bug());
    EXPECT_TRUE(values.bug_error.peek());
    EXPECT_TRUE(values.bug_open.peek());
    EXPECT_EQ(values.bug_what.peek(), "It froze");

    values.support_open.set(true);
    fill_support("Billing", "Hello", "");
    on_submit_support(values, session);
    ASSERT_TRUE(settled_support());
    EXPECT_TRUE(values.support_error.peek());
    EXPECT_EQ(values.support_message.peek(), "Hello");

    testing::pump_for(100ms);
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(HelpSends, ARefusalKeepsTheTextsAndTheDialogAndTheNextSendClearsTheError) {
    // Only the next /v1/feedback reply is a 500; the retry below gets the fake's default reply.
    backend.script_once("/v1/feedback", Reply{.status = 500, .body = "oops"});
    values.bug_open.set(true);
    fill_bug("It froze", "Streaming", "me@example.org");
    on_submit_bug_report(values, session, language, diagnostics);
    ASSERT_TRUE(settled_bug());
    EXPECT_TRUE(values.bug_error.peek());
    EXPECT_TRUE(values.bug_open.peek());
    EXPECT_EQ(values.bug_what.peek(), "It froze");
    EXPECT_EQ(values.bug_doing.peek(), "Streaming");
    EXPECT_EQ(values.bug_email.peek(), "me@example.org");

    // A new send clears the line at once; this one goes through.
    on_submit_bug_report(values, session, language, diagnostics);
    // Checked before settling: the error line is cleared at submit time, not when the reply
    // arrives.
    EXPECT_FALSE(values.bug_error.peek());
    ASSERT_TRUE(settled_bug());
    EXPECT_FALSE(values.bug_error.peek());
    EXPECT_FALSE(values.bug_open.peek());
    EXPECT_EQ(backend.requests_to("/v1/feedback").size(), 2u);
}

TEST_F(HelpSends, ASecondSubmitWhileOneIsOnItsWayIsIgnored) {
    // Both replies are delayed 400 ms, so the second clicks land while the first sends are in
    // flight.
    backend.script_once("/v1/feedback", Reply{.status = 204, .delay = 400ms});
    backend.script_once("/v1/support", Reply{.status = 204, .delay = 400ms});
    fill_bug("It froze", "", "");
    fill_support("Billing", "Hello", "");
    on_submit_bug_report(values, session, language, diagnostics);
    on_submit_support(values, session);
    // The two forms are independent; each ignores its own second click.
    values.bug_what.set("It froze again");
    on_submit_bug_report(values, session, language, diagnostics);
    on_submit_support(values, session);
    ASSERT_TRUE(settled_bug());
    ASSERT_TRUE(settled_support());
    testing::pump_for(200ms);
    const auto reports = backend.requests_to("/v1/feedback");
    ASSERT_EQ(reports.size(), 1u);
    // The one recorded body still holds the first text, so the second click was dropped, not
    // queued or merged with the change.
    EXPECT_NE(reports[0].body.find(R"("what":"It froze")"), std::string::npos);
    EXPECT_EQ(backend.requests_to("/v1/support").size(), 1u);
}

TEST_F(HelpSends, ASupportRequestIsSentTrimmedAndEmptiesItsForm) {
    session.update([](std::optional<Session>& s) { s->profile.display = "Ünïcode Näme"; });
    values.support_open.set(true);
    fill_support(" Billing ", "\nLine one\nLine two\n", "");
    on_submit_support(values, session);
    EXPECT_TRUE(values.support_sending.peek());
    ASSERT_TRUE(settled_support());
    const auto seen = backend.requests_to("/v1/support");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].header("Authorization") == "Bearer session-token-1");
    // The subject loses its surrounding spaces. The message loses its leading and trailing line
    // feeds but keeps the inner one, written as \n.
    EXPECT_EQ(seen[0].body,
              R"({"subject":"Billing","message":"Line one\nLine two","email":"",)"
              R"("app_version":"0.1.0-alpha","client_os":"windows",)"
              R"("reporter_login":"streamer_name","reporter_display":"Ünïcode Näme"})");
    EXPECT_FALSE(values.support_open.peek());
    EXPECT_FALSE(values.support_error.peek());
    EXPECT_EQ(values.support_subject.peek(), "");
    EXPECT_EQ(values.support_message.peek(), "");
    EXPECT_EQ(values.support_email.peek(), "");
}

TEST_F(HelpSends, AnUnreachableBackendIsAFailedSend) {
    // Overrides the fixture's URL with loopback port 1, where the test relies on nothing
    // answering. A connection failure must end like a refusal: error shown, dialog and texts kept.
    testing::ScopedEnv nowhere("PL_WORKER_URL", "http://127.0.0.1:1");
    values.support_open.set(true);
    fill_support("Billing", "Hello", "");
    on_submit_support(values, session);
    ASSERT_TRUE(settled_support());
    EXPECT_TRUE(values.support_error.peek());
    EXPECT_TRUE(values.support_open.peek());
    EXPECT_EQ(values.support_subject.peek(), "Billing");
}

TEST_F(HelpSends, WhateverIsTypedIsSentAsTyped) {
    std::string hostile = "<script>alert(1)</script></textarea><b onclick=x>&amp;\"'\u2028";
    hostile += std::string("\x01\x07\x1b\x7f", 4);
    hostile += "\U0001F600";
    std::string big;
    while (big.size() < 100'000) big += "<img src=x onerror=alert(1)> ";
    big += "end";
    fill_bug(hostile, big, "");
    values.attach_diagnostics.set(false);
    on_submit_bug_report(values, session, language, diagnostics);
    ASSERT_TRUE(settled_bug());
    const auto seen = backend.requests_to("/v1/feedback");
    ASSERT_EQ(seen.size(), 1u);
    const std::string escaped_hostile =
        R"(<script>alert(1)</script></textarea><b onclick=x>&amp;\"')"
        "\u2028"
        R"(\u0001\u0007\u001b)"
        "\x7f\U0001F600";
    // Checks "what" and "doing" as one adjacent run, so neither field can be cut or reordered
    // without the search failing.
    EXPECT_NE(seen[0].body.find(R"("what":")" + escaped_hostile + R"(","doing":")" + big + "\""),
              std::string::npos);
}

// Each open or close touches only its own flag: closing docs leaves the other four open. Toggling
// flips attach_diagnostics from its default true and back. The what handler stores raw text, since
// trimming happens only when sending.
TEST(HelpActions, DialogFlagsAreIndependentAndTheSwitchFlips) {
    const HelpValues values;
    on_open_bug_modal(values);
    on_open_docs_modal(values);
    on_open_riot_legal(values);
    on_open_twitch_policy(values);
    on_open_support_modal(values);
    on_close_docs_modal(values);
    EXPECT_TRUE(values.bug_open.peek());
    EXPECT_TRUE(values.support_open.peek());
    EXPECT_FALSE(values.docs_open.peek());
    EXPECT_TRUE(values.twitch_policy_open.peek());
    EXPECT_TRUE(values.riot_legal_open.peek());
    on_close_bug_modal(values);
    on_close_support_modal(values);
    on_close_twitch_policy(values);
    on_close_riot_legal(values);
    EXPECT_FALSE(values.bug_open.peek() || values.support_open.peek() ||
                 values.twitch_policy_open.peek() || values.riot_legal_open.peek());

    on_toggle_diagnostics(values);
    EXPECT_FALSE(values.attach_diagnostics.peek());
    on_toggle_diagnostics(values);
    EXPECT_TRUE(values.attach_diagnostics.peek());
    on_bug_category(values, 5);
    EXPECT_EQ(values.bug_category.peek(), 5u);
    on_bug_what(values, "  kept as typed \n");
    EXPECT_EQ(values.bug_what.peek(), "  kept as typed \n");
}

TEST(HelpActions, TheDocsSiteOpensInTheBrowserAndAFailureIsIgnored) {
    testing::TempFolder folder;
    std::vector<std::string> opened;
    shared::Services services{
        .storage = storage::Storage(storage::Location{folder.path()},
                                    std::make_shared<testing::MemoryCredentialStore>()),
        .settings = {},
        .open_uri = {},
    };
    services.settings.docs_site = "https://docs.plinthora.example";
    // Reports failure by returning false; the handler must just return without throwing or
    // retrying, after exactly one open of the configured docs address.
    services.open_uri = [&](const std::string& uri) {
        opened.push_back(uri);
        return false;
    };
    on_open_docs_site(services);
    EXPECT_EQ(opened, std::vector<std::string>{"https://docs.plinthora.example"});
}

// The bug form needs a non-blank "what" and no bug send in flight. Support needs both subject and
// message non-blank and none in flight.
TEST(HelpRules, SendButtonsNeedTheirTextsAndNoSendOnItsWay) {
    EXPECT_TRUE(bug_can_submit("x", false));
    EXPECT_FALSE(bug_can_submit(" \n\r\n\t", false));
    EXPECT_FALSE(bug_can_submit("x", true));
    EXPECT_TRUE(support_can_submit("s", "m", false));
    EXPECT_FALSE(support_can_submit("s", " \n", false));
    EXPECT_FALSE(support_can_submit("\t", "m", false));
    EXPECT_FALSE(support_can_submit("s", "m", true));
}

// Kinds are indexed 0 to 5; index 6 is out of range and yields an empty string. A missing session
// gives an empty login and display and no token.
TEST(HelpRules, KindsAndIdentity) {
    const texts::HelpTexts& en = texts::help_texts(Language::En);
    EXPECT_EQ(bug_kind(en, 0), "UI Glitch");
    EXPECT_EQ(bug_kind(en, 5), "Other");
    EXPECT_EQ(bug_kind(en, 6), "");
    EXPECT_EQ(bug_kind(texts::help_texts(Language::Fr), 4), "Plantage");

    const ReporterIdentity out = reporter_identity(std::nullopt);
    EXPECT_EQ(out.login, "");
    EXPECT_EQ(out.display, "");
    EXPECT_FALSE(out.token);
    const ReporterIdentity in = reporter_identity(signed_in());
    EXPECT_EQ(in.login, "streamer_name");
    EXPECT_EQ(in.display, "Streamer_Name");
    EXPECT_TRUE(in.token == std::optional<std::string>("session-token-1"));
}

}  // namespace
}  // namespace plinthora::hooks::help
