/*
 * Drives the help screen's bug-report and support forms and its modal toggles. Event handlers
 * write reactive signals held in HelpValues. The two submit handlers check their input with peek
 * and build a request from trimmed texts and the session's reporter identity. They then set
 * sending, clear error and spawn a task. Each task wraps its form's signals in a Form with a Send
 * callback and hands both to send_form, which settles the form's state when the call finishes.
 */
#include "hooks/help/help.hpp"

#include "ebs_client/ebs_client.hpp"
#include "platform/build_target/build_target.hpp"
#include "platform/unicode/unicode.hpp"
#include "reactive/runtime.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace plinthora::hooks::help {

namespace {

// Indexes into HelpTexts: bug kinds are the six entries starting here, and the constants below
// each name one label or value text.
constexpr std::size_t first_bug_kind = 62;
constexpr std::size_t bug_kind_count = 6;
constexpr std::size_t app_version_label = 74;
constexpr std::size_t app_version_value = 75;
constexpr std::size_t league_phase_label = 76;
constexpr std::size_t not_in_game = 77;
constexpr std::size_t twitch_session_label = 78;
constexpr std::size_t twitch_connected = 79;
constexpr std::size_t server_connection_label = 80;
constexpr std::size_t server_ok = 81;
// Shown for a link that is not online, the same in every language.
constexpr std::string_view not_connected = "—";

std::string trimmed(std::string_view text) {
    return std::string(platform::unicode::trim_white_space(text));
}

// Whitespace-only text counts as blank, so a subject of spaces cannot be submitted.
bool blank(std::string_view text) {
    return platform::unicode::trim_white_space(text).empty();
}

// The handles of one form that its send writes.
struct Form {
    reactive::Signal<bool> open;
    reactive::Signal<bool> sending;
    reactive::Signal<bool> error;
    // The form's three input texts, all emptied together after a successful send.
    std::array<reactive::Signal<std::string>, 3> texts;
};

using Send = std::function<reactive::Task<ebs_client::EbsResult<void>>(std::string token)>;

// Without a token nothing is sent: sending is cleared and error set at once. Otherwise it awaits
// the call and clears sending whatever the outcome. Success empties every text, clears error and
// closes the modal; failure sets error and keeps the texts.
reactive::Task<void> send_form(Form form, std::optional<std::string> token, Send send) {
    if (!token) {
        form.sending.set(false);
        form.error.set(true);
        co_return;
    }
    // form, token and send are by-value parameters, so they live in the coroutine frame across the
    // co_await.
    reactive::Task<ebs_client::EbsResult<void>> call = send(std::move(*token));
    const ebs_client::EbsResult<void> result = co_await std::move(call);
    form.sending.set(false);
    if (result.ok()) {
        for (const auto& text : form.texts) text.set(std::string());
        form.error.set(false);
        form.open.set(false);
    } else {
        form.error.set(true);
    }
}

}  // namespace

// No session gives an empty identity without a token, which send_form turns into an error without
// sending.
ReporterIdentity reporter_identity(const std::optional<Session>& session) {
    if (!session) return {};
    return ReporterIdentity{.login = session->profile.login,
                            .display = session->profile.display,
                            .token = session->session_token};
}

// Categories 0..5 read the six bug-kind texts, so category 2 reads texts[64]; any larger category
// gives an empty kind.
std::string_view bug_kind(const texts::HelpTexts& texts, std::uint64_t category) {
    if (category >= bug_kind_count) return {};
    return texts[first_bug_kind + static_cast<std::size_t>(category)];
}

// Reads each source's current value once, so a report carries the state at the moment of
// submission.
DiagnosticFacts peek_diagnostic_facts(const DiagnosticSources& sources) {
    return {.stage = sources.stage.peek(),
            .twitch = sources.links.twitch.peek(),
            .server = sources.links.server.peek()};
}

Diagnostics bug_diagnostics(Language language, const DiagnosticFacts& facts) {
    const texts::HelpTexts& t = texts::help_texts(language);
    // In the OpenLeague stage the phase row shows the not-in-game text instead of a live match
    // card label.
    const std::string_view phase = facts.stage == MatchStage::OpenLeague
                                       ? t[not_in_game]
                                       : texts::live_match_card_label(language, facts.stage);
    const auto link = [](LinkStatus status, std::string_view online) {
        return std::string(status == LinkStatus::Online ? online : not_connected);
    };
    // Four label and value rows in a fixed order; the version value is the localized template
    // filled by texts::with_figure with the running build target text.
    return {
        {std::string(t[app_version_label]),
         texts::with_figure(t[app_version_value], texts::sample_build_target,
                            platform::build_target_text())},
        {std::string(t[league_phase_label]), std::string(phase)},
        {std::string(t[twitch_session_label]), link(facts.twitch, t[twitch_connected])},
        {std::string(t[server_connection_label]), link(facts.server, t[server_ok])},
    };
}

// The same tests as the early returns of on_submit_bug_report, so the button state matches what
// submitting accepts.
bool bug_can_submit(std::string_view what, bool sending) {
    return !blank(what) && !sending;
}

// Matches the early returns of on_submit_support: subject and message must both be non-blank.
bool support_can_submit(std::string_view subject, std::string_view message, bool sending) {
    return !blank(subject) && !blank(message) && !sending;
}

// Each modal handler only writes its open signal; closing keeps the form's texts and error.
void on_open_bug_modal(const HelpValues& values) {
    values.bug_open.set(true);
}
void on_close_bug_modal(const HelpValues& values) {
    values.bug_open.set(false);
}
void on_open_support_modal(const HelpValues& values) {
    values.support_open.set(true);
}
void on_close_support_modal(const HelpValues& values) {
    values.support_open.set(false);
}
void on_open_docs_modal(const HelpValues& values) {
    values.docs_open.set(true);
}
void on_close_docs_modal(const HelpValues& values) {
    values.docs_open.set(false);
}
void on_open_twitch_policy(const HelpValues& values) {
    values.twitch_policy_open.set(true);
}
void on_close_twitch_policy(const HelpValues& values) {
    values.twitch_policy_open.set(false);
}
void on_open_riot_legal(const HelpValues& values) {
    values.riot_legal_open.set(true);
}
void on_close_riot_legal(const HelpValues& values) {
    values.riot_legal_open.set(false);
}

void on_bug_category(const HelpValues& values, std::uint64_t index) {
    values.bug_category.set(index);
}

// Reads the current value with peek and writes its negation.
void on_toggle_diagnostics(const HelpValues& values) {
    values.attach_diagnostics.set(!values.attach_diagnostics.peek());
}

void on_bug_what(const HelpValues& values, std::string text) {
    values.bug_what.set(std::move(text));
}
void on_bug_doing(const HelpValues& values, std::string text) {
    values.bug_doing.set(std::move(text));
}
void on_bug_email(const HelpValues& values, std::string text) {
    values.bug_email.set(std::move(text));
}
void on_support_subject(const HelpValues& values, std::string text) {
    values.support_subject.set(std::move(text));
}
void on_support_message(const HelpValues& values, std::string text) {
    values.support_message.set(std::move(text));
}
void on_support_email(const HelpValues& values, std::string text) {
    values.support_email.set(std::move(text));
}

void on_submit_bug_report(const HelpValues& values, const context::login::SessionValue& session,
                          const reactive::Signal<Language>& language,
                          const DiagnosticSources& diagnostics) {
    // These returns repeat bug_can_submit, so a second submit while a send is running spawns no
    // second task.
    if (blank(values.bug_what.peek())) return;
    if (values.bug_sending.peek()) return;
    // The identity is read once: its login and display move into the report and its token into the
    // task.
    ReporterIdentity identity = reporter_identity(session.peek());
    const texts::HelpTexts& texts = texts::help_texts(language.peek());
    ebs_client::BugReport report{
        .kind = std::string(bug_kind(texts, values.bug_category.peek())),
        .what = trimmed(values.bug_what.peek()),
        .doing = trimmed(values.bug_doing.peek()),
        .diagnostics = values.attach_diagnostics.peek()
                           ? bug_diagnostics(language.peek(), peek_diagnostic_facts(diagnostics))
                           : Diagnostics{},
        .email = trimmed(values.bug_email.peek()),
        .reporter_login = std::move(identity.login),
        .reporter_display = std::move(identity.display),
    };
    // Sending is set before the spawn so a repeated submit returns early; error is cleared so a
    // retry hides the old failure.
    values.bug_sending.set(true);
    values.bug_error.set(false);
    reactive::spawn(submit_bug_report_task(values, std::move(report), std::move(identity.token)));
}

void on_submit_support(const HelpValues& values, const context::login::SessionValue& session) {
    // Support needs both subject and message; the email may be blank and is sent trimmed.
    if (blank(values.support_subject.peek()) || blank(values.support_message.peek())) return;
    if (values.support_sending.peek()) return;
    ReporterIdentity identity = reporter_identity(session.peek());
    ebs_client::SupportRequest request{
        .subject = trimmed(values.support_subject.peek()),
        .message = trimmed(values.support_message.peek()),
        .email = trimmed(values.support_email.peek()),
        .reporter_login = std::move(identity.login),
        .reporter_display = std::move(identity.display),
    };
    values.support_sending.set(true);
    values.support_error.set(false);
    reactive::spawn(submit_support_task(values, std::move(request), std::move(identity.token)));
}

void on_open_docs_site(const shared::Services& services) {
    // Opens the docs site only when an open_uri service is set; its result is discarded.
    if (services.open_uri) (void)services.open_uri(services.settings.docs_site);
}

reactive::Task<void> submit_bug_report_task(HelpValues values, ebs_client::BugReport report,
                                            std::optional<std::string> token) {
    // Success clears what, doing and email, but not the chosen category or the diagnostics toggle.
    Form form{.open = values.bug_open,
              .sending = values.bug_sending,
              .error = values.bug_error,
              .texts = {values.bug_what, values.bug_doing, values.bug_email}};
    // The report moves into the callback, which send_form calls at most once, and only when a
    // token exists.
    Send send = [report = std::move(report)](std::string bearer) {
        return ebs_client::submit_feedback(std::move(bearer), report);
    };
    co_await send_form(std::move(form), std::move(token), std::move(send));
}

reactive::Task<void> submit_support_task(HelpValues values, ebs_client::SupportRequest request,
                                         std::optional<std::string> token) {
    // Success clears subject, message and email and closes the support modal.
    Form form{.open = values.support_open,
              .sending = values.support_sending,
              .error = values.support_error,
              .texts = {values.support_subject, values.support_message, values.support_email}};
    Send send = [request = std::move(request)](std::string bearer) {
        return ebs_client::submit_support(std::move(bearer), request);
    };
    co_await send_form(std::move(form), std::move(token), std::move(send));
}

}  // namespace plinthora::hooks::help
