/*
 * Renders the policy dialog: the shared frame with two body paragraphs, texts 111 and 112 in that
 * order, and a single close button labelled with text 99, the same label the other statement
 * dialog uses.
 */
#include "desktop_app/dashboard/help/modals/twitch_policy.hpp"

#include "desktop_app/dashboard/help/modals/frame.hpp"

namespace plinthora::desktop_app::dashboard::help::modals {

html::Node TwitchPolicyModal(const PolicyModalProps& props) {
    const auto& t = props.texts;
    return modal_frame(t[109], t[110], props.on_close, props.on_modal_click,
                       {
                           html::Element("p").cls("help-modal__body").text(t[111]),
                           html::Element("p").cls("help-modal__body").text(t[112]),
                       },
                       single_close(t[99], props.on_close));
}

}  // namespace plinthora::desktop_app::dashboard::help::modals
