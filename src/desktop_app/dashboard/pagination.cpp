#include "desktop_app/dashboard/pagination.hpp"

#include "reactive/component.hpp"

#include <string>

namespace plinthora::desktop_app::dashboard {

namespace {

// A button without a handler would look live and do nothing, so it is disabled too.
html::Node page_button(std::string_view label, bool at_end,
                       const std::optional<reactive::Handler<>>& on_click) {
    html::Element button("button");
    button.cls("pagination__btn").flag("disabled", at_end || !on_click);
    if (on_click) button.on(html::Event::Click, on_click->id());
    return std::move(button.text(label));
}

}  // namespace

html::Node Pagination(const PaginationProps& props) {
    // The control's words are the same in every language.
    return html::Element("div")
        .cls("pagination")
        .children({
            page_button("\u2039 Prev", props.page < 2, props.on_prev),
            html::Element("div")
                .cls("pagination__indicator")
                .text("Page ")
                .child(
                    html::Element("span").cls("pagination__num").text(std::to_string(props.page)))
                .text(" of ")
                .text(std::to_string(props.total)),
            page_button("Next \u203a", props.page >= props.total, props.on_next),
        });
}

html::Node make_pagination(const PaginationProps& props) {
    return reactive::component(&Pagination, props);
}

}  // namespace plinthora::desktop_app::dashboard
