// The Help page's state: the 17 values of its dialogs and forms, the 21 actions that change them,
// and the two submissions that send a bug report or a support request to the backend.
#pragma once

#include "context/login.hpp"
#include "context/titlebar.hpp"
#include "ebs_client/records.hpp"
#include "hooks/shared/services.hpp"
#include "reactive/signal.hpp"
#include "reactive/task.hpp"
#include "shared_types.hpp"
#include "texts/texts.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plinthora::hooks::help {

// Rows 19-35 of the root component's creation order (member order is creation order).
struct HelpValues {
    reactive::Signal<bool> bug_open{false};
    reactive::Signal<bool> support_open{false};
    reactive::Signal<std::uint64_t> bug_category{0};
    reactive::Signal<bool> attach_diagnostics{true};
    reactive::Signal<std::string> bug_what{std::string()};
    reactive::Signal<std::string> bug_doing{std::string()};
    reactive::Signal<std::string> bug_email{std::string()};
    reactive::Signal<bool> bug_sending{false};
    reactive::Signal<bool> bug_error{false};
    reactive::Signal<std::string> support_subject{std::string()};
    reactive::Signal<std::string> support_message{std::string()};
    reactive::Signal<std::string> support_email{std::string()};
    reactive::Signal<bool> support_sending{false};
    reactive::Signal<bool> support_error{false};
    reactive::Signal<bool> docs_open{false};
    reactive::Signal<bool> twitch_policy_open{false};
    reactive::Signal<bool> riot_legal_open{false};
};

// Who sends a report: the signed-in account's login, display name and bearer token; two empty
// texts and no token when signed out.
struct ReporterIdentity {
    std::string login;
    std::string display;
    std::optional<std::string> token;
};
ReporterIdentity reporter_identity(const std::optional<Session>& session);

// The bug kind of a category in the table's language: "UI Glitch" .. "Other"; past 5, empty.
std::string_view bug_kind(const texts::HelpTexts& texts, std::uint64_t category);

using Diagnostics = std::vector<std::pair<std::string, std::string>>;

// What the diagnostics report, as the program sees it at that moment.
struct DiagnosticFacts {
    MatchStage stage = MatchStage::OpenLeague;  // the round engine's
    LinkStatus twitch = LinkStatus::Offline;    // the title bar's two links
    LinkStatus server = LinkStatus::Offline;

    bool operator==(const DiagnosticFacts&) const = default;
};
// Where the facts are read: the round engine's stage and the title bar's links.
struct DiagnosticSources {
    reactive::Signal<MatchStage> stage;
    context::titlebar::TitleBarStatus links;
};
// Read with peek(), at the moment of a send.
DiagnosticFacts peek_diagnostic_facts(const DiagnosticSources& sources);

// The four rows the bug dialog lists and a report attaches, labels from the language's table:
// the version with the platform and processor built for; the Live Match card's title for the
// stage ("Not in game" while no League client is seen); "Connected" and the backend's host with
// " · OK" while each link is online, "—" while not.
Diagnostics bug_diagnostics(Language language, const DiagnosticFacts& facts);

// Whether a send button is enabled: the required texts are not blank and nothing is on its way.
bool bug_can_submit(std::string_view what, bool sending);
bool support_can_submit(std::string_view subject, std::string_view message, bool sending);

// ---- the actions, each run at once by its handler on the main thread ----

void on_open_bug_modal(const HelpValues& values);
void on_close_bug_modal(const HelpValues& values);
void on_open_support_modal(const HelpValues& values);
void on_close_support_modal(const HelpValues& values);
void on_open_docs_modal(const HelpValues& values);
void on_close_docs_modal(const HelpValues& values);
void on_open_twitch_policy(const HelpValues& values);
void on_close_twitch_policy(const HelpValues& values);
void on_open_riot_legal(const HelpValues& values);
void on_close_riot_legal(const HelpValues& values);

void on_bug_category(const HelpValues& values, std::uint64_t index);
void on_toggle_diagnostics(const HelpValues& values);

// The field's value becomes the text exactly as typed.
void on_bug_what(const HelpValues& values, std::string text);
void on_bug_doing(const HelpValues& values, std::string text);
void on_bug_email(const HelpValues& values, std::string text);
void on_support_subject(const HelpValues& values, std::string text);
void on_support_message(const HelpValues& values, std::string text);
void on_support_email(const HelpValues& values, std::string text);

// Builds the report from the current texts, language, account and diagnostics and starts sending
// it; nothing when "What happened?" is blank or a report is already on its way.
void on_submit_bug_report(const HelpValues& values, const context::login::SessionValue& session,
                          const reactive::Signal<Language>& language,
                          const DiagnosticSources& diagnostics);
// The same for the support request, which needs a subject and a message.
void on_submit_support(const HelpValues& values, const context::login::SessionValue& session);

// Opens the documentation site in the system browser; a failure is ignored.
void on_open_docs_site(const shared::Services& services);

// The sends themselves. Without a token the send fails at once. A 2xx reply empties the form's
// three texts and closes its dialog; anything else sets its error flag and keeps the texts.
// The sending flag is cleared in every case.
reactive::Task<void> submit_bug_report_task(HelpValues values, ebs_client::BugReport report,
                                            std::optional<std::string> token);
reactive::Task<void> submit_support_task(HelpValues values, ebs_client::SupportRequest request,
                                         std::optional<std::string> token);

}  // namespace plinthora::hooks::help
