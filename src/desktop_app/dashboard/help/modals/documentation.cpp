/*
 * Renders the documentation dialog: a lead line, a list of topics, and a row whose button shows
 * the docs site's host and calls on_visit. It closes with a single button.
 */
#include "desktop_app/dashboard/help/modals/documentation.hpp"

#include "desktop_app/dashboard/help/modals/frame.hpp"
#include "platform/build_settings/build_settings.hpp"
#include "texts/rows.hpp"

#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::help::modals {

html::Node DocumentationModal(const DocumentationModalProps& props) {
    const auto& t = props.texts;
    std::vector<html::Node> topics;
    // The bound is inclusive, so the five topics come from texts 103 to 107.
    for (std::size_t at = 103; at <= 107; ++at) {
        topics.push_back(html::Element("li").cls("help-modal__list-item").text(t[at]));
    }
    // The bare host of the site that the button opens.
    const std::string_view host = texts::detail::host_of(platform::build_settings().docs_site);
    std::vector<html::Node> body;
    body.push_back(html::Element("p").cls("help-modal__lead").text(t[102]));
    body.push_back(html::Element("ul").cls("help-modal__list").children(std::move(topics)));
    // The button's label is the bare host, but the click only signals on_visit; the handler
    // decides what happens.
    body.push_back(html::Element("div")
                       .cls("help-modal__visit")
                       .children({
                           html::Element("span").cls("help-modal__visit-label").text(t[108]),
                           modal_button("help-modal__visit-url", host, props.on_visit),
                       }));
    return modal_frame(t[100], t[101], props.on_close, props.on_modal_click, std::move(body),
                       single_close(t[99], props.on_close));
}

}  // namespace plinthora::desktop_app::dashboard::help::modals
