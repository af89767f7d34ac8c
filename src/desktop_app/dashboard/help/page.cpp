/*
 * Assembles the Help page as a fragment of root nodes: first the help layout, then each dialog
 * whose open flag is set. Each root comes from reactive::component with a props struct copied from
 * HelpProps field by field. The page therefore keeps no state and only renames fields, for example
 * on_open_docs_site becomes the documentation dialog's on_visit. Dialogs are appended in a fixed
 * order: bug, support, documentation, then the two statement dialogs. Nothing stops two flags from
 * being set at once, in which case both are drawn, the later one after the earlier. All five
 * dialogs share the same on_modal_click.
 */
#include "desktop_app/dashboard/help/page.hpp"

#include "desktop_app/dashboard/help/layout.hpp"
#include "desktop_app/dashboard/help/modals/bug.hpp"
#include "desktop_app/dashboard/help/modals/documentation.hpp"
#include "desktop_app/dashboard/help/modals/riot_legal.hpp"
#include "desktop_app/dashboard/help/modals/support.hpp"
#include "desktop_app/dashboard/help/modals/twitch_policy.hpp"
#include "reactive/component.hpp"

#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::help {

html::Node Help(const HelpProps& props) {
    std::vector<html::Node> roots;
    // The layout receives only the texts and the five open handlers. No dialog state reaches it,
    // so typing in a dialog leaves these props unchanged.
    roots.push_back(html::Element("div").cls("help").child(
        reactive::component(&HelpLayout, HelpLayoutProps{
                                             .texts = props.texts,
                                             .on_open_docs_modal = props.on_open_docs_modal,
                                             .on_open_bug_modal = props.on_open_bug_modal,
                                             .on_open_support_modal = props.on_open_support_modal,
                                             .on_open_twitch_policy = props.on_open_twitch_policy,
                                             .on_open_riot_legal = props.on_open_riot_legal,
                                         })));
    // Maps the bug_ fields one to one onto BugModalProps. on_submit_bug_report becomes on_submit,
    // and attach_diagnostics and on_toggle_diagnostics keep their names.
    if (props.bug_open) {
        roots.push_back(reactive::component(
            &modals::BugModal, modals::BugModalProps{
                                   .what = props.bug_what,
                                   .doing = props.bug_doing,
                                   .email = props.bug_email,
                                   .diagnostics = props.bug_diagnostics,
                                   .texts = props.texts,
                                   .on_close = props.on_close_bug_modal,
                                   .on_category = props.on_bug_category,
                                   .on_toggle_diagnostics = props.on_toggle_diagnostics,
                                   .on_what = props.on_bug_what,
                                   .on_doing = props.on_bug_doing,
                                   .on_email = props.on_bug_email,
                                   .on_submit = props.on_submit_bug_report,
                                   .on_modal_click = props.on_modal_click,
                                   .category = props.bug_category,
                                   .attach_diagnostics = props.attach_diagnostics,
                                   .can_submit = props.bug_can_submit,
                                   .sending = props.bug_sending,
                                   .error = props.bug_error,
                               }));
    }
    // The support fields map the same way with the support_ prefix dropped, and on_submit_support
    // becomes on_submit.
    if (props.support_open) {
        roots.push_back(
            reactive::component(&modals::SupportModal, modals::SupportModalProps{
                                                           .subject = props.support_subject,
                                                           .message = props.support_message,
                                                           .email = props.support_email,
                                                           .texts = props.texts,
                                                           .on_close = props.on_close_support_modal,
                                                           .on_subject = props.on_support_subject,
                                                           .on_message = props.on_support_message,
                                                           .on_email = props.on_support_email,
                                                           .on_submit = props.on_submit_support,
                                                           .on_modal_click = props.on_modal_click,
                                                           .can_submit = props.support_can_submit,
                                                           .sending = props.support_sending,
                                                           .error = props.support_error,
                                                       }));
    }
    if (props.docs_open) {
        // The host button is wired to on_open_docs_site, not to a close handler. Closing the
        // dialog is left to on_close_docs_modal.
        roots.push_back(reactive::component(&modals::DocumentationModal,
                                            modals::DocumentationModalProps{
                                                .texts = props.texts,
                                                .on_close = props.on_close_docs_modal,
                                                .on_visit = props.on_open_docs_site,
                                                .on_modal_click = props.on_modal_click,
                                            }));
    }
    if (props.twitch_policy_open) {
        // Both statement dialogs take PolicyModalProps and differ only in the close handler and
        // the component drawn.
        roots.push_back(reactive::component(&modals::TwitchPolicyModal,
                                            modals::PolicyModalProps{
                                                .texts = props.texts,
                                                .on_close = props.on_close_twitch_policy,
                                                .on_modal_click = props.on_modal_click,
                                            }));
    }
    if (props.riot_legal_open) {
        roots.push_back(
            reactive::component(&modals::RiotLegalModal, modals::PolicyModalProps{
                                                             .texts = props.texts,
                                                             .on_close = props.on_close_riot_legal,
                                                             .on_modal_click = props.on_modal_click,
                                                         }));
    }
    // With every flag clear the fragment holds just the layout root. Otherwise the dialogs follow
    // it in the order they were pushed.
    return html::Node::fragment(std::move(roots));
}

}  // namespace plinthora::desktop_app::dashboard::help
