/*
 * Renders the legal notice dialog: the shared frame with one body paragraph from text 115 and a
 * single close button that calls on_close, the same as the backdrop.
 */
#include "desktop_app/dashboard/help/modals/riot_legal.hpp"

#include "desktop_app/dashboard/help/modals/frame.hpp"

namespace plinthora::desktop_app::dashboard::help::modals {

html::Node RiotLegalModal(const PolicyModalProps& props) {
    const auto& t = props.texts;
    return modal_frame(t[113], t[114], props.on_close, props.on_modal_click,
                       {html::Element("p").cls("help-modal__body").text(t[115])},
                       single_close(t[99], props.on_close));
}

}  // namespace plinthora::desktop_app::dashboard::help::modals
