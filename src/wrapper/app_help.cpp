// The root component's help page: its properties from the current values, and its handlers.
#include "desktop_app/dashboard/help/page.hpp"
#include "hooks/help/help.hpp"
#include "reactive/component.hpp"
#include "texts/texts.hpp"
#include "wrapper/app.hpp"

#include <utility>

namespace plinthora::wrapper {

// Works in two passes: every plain value is read from the help, live-match, title-bar and language
// signals on each render, shown or not. Only then, if shown, are the handlers bound and the Help
// component made; a hidden page yields an empty node.
html::Node App::help_page(bool shown) {
    namespace help = hooks::help;
    using desktop_app::dashboard::help::HelpProps;
    // The page's plain values, read on every render whether the page is shown or not.
    const help::HelpValues& v = help_;
    // Read once and used for both the diagnostics text and the help texts, so both use the same
    // language.
    const Language language = language_.get();
    // The diagnostics as measured now, so the dialog lists what a report would send.
    const help::DiagnosticFacts facts{
        .stage = live_.stage.get(), .twitch = links_.twitch.get(), .server = links_.server.get()};
    // Both can-submit flags start false and every handler starts empty. The flags are filled just
    // below from fields already copied into the props, and the handlers only after the shown
    // check.
    HelpProps props{
        .bug_what = v.bug_what.get(),
        .bug_doing = v.bug_doing.get(),
        .bug_email = v.bug_email.get(),
        .support_subject = v.support_subject.get(),
        .support_message = v.support_message.get(),
        .support_email = v.support_email.get(),
        .bug_diagnostics = help::bug_diagnostics(language, facts),
        .texts = texts::help_texts(language),
        .on_modal_click = help_stop_,
        .bug_category = v.bug_category.get(),
        .bug_open = v.bug_open.get(),
        .support_open = v.support_open.get(),
        .attach_diagnostics = v.attach_diagnostics.get(),
        .bug_can_submit = false,
        .bug_sending = v.bug_sending.get(),
        .bug_error = v.bug_error.get(),
        .support_can_submit = false,
        .support_sending = v.support_sending.get(),
        .support_error = v.support_error.get(),
        .docs_open = v.docs_open.get(),
        .twitch_policy_open = v.twitch_policy_open.get(),
        .riot_legal_open = v.riot_legal_open.get(),
        // The handlers come below, only while the page is shown.
        .on_open_docs_modal = {},
        .on_open_bug_modal = {},
        .on_open_support_modal = {},
        .on_open_twitch_policy = {},
        .on_open_riot_legal = {},
        .on_close_bug_modal = {},
        .on_close_support_modal = {},
        .on_close_docs_modal = {},
        .on_open_docs_site = {},
        .on_close_twitch_policy = {},
        .on_close_riot_legal = {},
        .on_bug_category = {},
        .on_toggle_diagnostics = {},
        .on_bug_what = {},
        .on_bug_doing = {},
        .on_bug_email = {},
        .on_submit_bug_report = {},
        .on_support_subject = {},
        .on_support_message = {},
        .on_support_email = {},
        .on_submit_support = {},
    };
    // Derived from the props' own copies rather than from new reads of the signals, so the flags
    // match the exact values the page is given.
    props.bug_can_submit = help::bug_can_submit(props.bug_what, props.bug_sending);
    props.support_can_submit = help::support_can_submit(
        props.support_subject, props.support_message, props.support_sending);
    // The return comes after every read above, so a hidden page still reads these values but
    // creates no handler.
    if (!shown) return {};

    // In the order the page's handlers are made; they reach the help state through the root,
    // which outlives every handler.
    props.on_open_docs_modal = reactive::handler([this] { help::on_open_docs_modal(help_); });
    props.on_open_bug_modal = reactive::handler([this] { help::on_open_bug_modal(help_); });
    props.on_open_support_modal = reactive::handler([this] { help::on_open_support_modal(help_); });
    props.on_open_twitch_policy = reactive::handler([this] { help::on_open_twitch_policy(help_); });
    props.on_open_riot_legal = reactive::handler([this] { help::on_open_riot_legal(help_); });
    props.on_close_bug_modal = reactive::handler([this] { help::on_close_bug_modal(help_); });
    props.on_close_support_modal =
        reactive::handler([this] { help::on_close_support_modal(help_); });
    props.on_close_docs_modal = reactive::handler([this] { help::on_close_docs_modal(help_); });
    // The one handler here that works on services_ and not on the help state.
    props.on_open_docs_site = reactive::handler([this] { help::on_open_docs_site(services_); });
    props.on_close_twitch_policy =
        reactive::handler([this] { help::on_close_twitch_policy(help_); });
    props.on_close_riot_legal = reactive::handler([this] { help::on_close_riot_legal(help_); });
    // The category index is handed on as the page sends it.
    props.on_bug_category = reactive::handler<std::uint64_t>(
        [this](std::uint64_t index) { help::on_bug_category(help_, index); });
    props.on_toggle_diagnostics = reactive::handler([this] { help::on_toggle_diagnostics(help_); });
    // Each text handler takes the text by value and moves it into the action, so it is not copied
    // again.
    props.on_bug_what = reactive::handler<std::string>(
        [this](std::string text) { help::on_bug_what(help_, std::move(text)); });
    props.on_bug_doing = reactive::handler<std::string>(
        [this](std::string text) { help::on_bug_doing(help_, std::move(text)); });
    props.on_bug_email = reactive::handler<std::string>(
        [this](std::string text) { help::on_bug_email(help_, std::move(text)); });
    // Unlike the facts read for display above, the action is given the stage signal and the links
    // themselves, not values read at render time.
    props.on_submit_bug_report = reactive::handler([this] {
        help::on_submit_bug_report(help_, session_, language_,
                                   help::DiagnosticSources{live_.stage, links_});
    });
    props.on_support_subject = reactive::handler<std::string>(
        [this](std::string text) { help::on_support_subject(help_, std::move(text)); });
    props.on_support_message = reactive::handler<std::string>(
        [this](std::string text) { help::on_support_message(help_, std::move(text)); });
    props.on_support_email = reactive::handler<std::string>(
        [this](std::string text) { help::on_support_email(help_, std::move(text)); });
    // The support request is given the session but no language or diagnostic sources, unlike the
    // bug report.
    props.on_submit_support =
        reactive::handler([this] { help::on_submit_support(help_, session_); });

    // The filled props are moved into the component, so props must not be used after this line.
    return reactive::component(&desktop_app::dashboard::help::Help, std::move(props));
}

}  // namespace plinthora::wrapper
