/*
 * Renders the match history page from HistoryProps. While loading it shows a skeleton. Otherwise
 * it shows one card with the scope cells, four filter pills, the round rows with their day
 * headers, and pagination. Clicks only report to handlers: a pill passes its filter index and a
 * row passes its position in props.rows. When props.selected names an existing row, a detail
 * dialog for that row follows the page in a fragment.
 */
#include "desktop_app/dashboard/history/history.hpp"

#include "desktop_app/dashboard/history/skeleton.hpp"
#include "desktop_app/dashboard/pagination.hpp"
#include "reactive/component.hpp"
#include "shell/asset_manifest.hpp"

#include <utility>

namespace plinthora::desktop_app::dashboard::history {

namespace {

// Fixed indexes into the history texts: the card label, the accuracy label, the three detail keys
// and the close label each read one index.
constexpr std::size_t match_history = 0;
constexpr std::size_t first_filter = 1;  // "All" .. "Empty" follow the filter index
constexpr std::size_t accuracy_label = 8;
constexpr std::size_t status_key = 23;
constexpr std::size_t when_key = 24;
constexpr std::size_t predictors_key = 25;
constexpr std::size_t close_label = 26;

html::Node scope_cells(const std::array<ScopeCell, 3>& scope) {
    std::vector<html::Node> cells;
    cells.reserve(scope.size());
    for (const ScopeCell& cell : scope) {
        cells.push_back(html::Element("div")
                            .cls("history__scope-cell")
                            .children({
                                html::Element("span").cls("history__scope-k").text(cell.label),
                                html::Element("span").cls("history__scope-v").text(cell.value),
                            }));
    }
    return html::Element("div").cls("history__scope").children(std::move(cells));
}

html::Node filter_pills(const HistoryProps& props) {
    std::vector<html::Node> pills;
    // Only four pills are drawn, reading texts 1 to 4. The pill whose index equals props.filter is
    // active, so a filter of 4 or more makes none active.
    for (std::uint64_t i = 0; i < 4; ++i) {
        // One handler per pill, keyed by its count at this call site.
        const reactive::Handler<> click =
            reactive::handler([on_filter = props.on_filter, i] { on_filter(i); });
        pills.push_back(
            html::Element("button")
                .cls(i == props.filter ? "history__pill history__pill--active" : "history__pill")
                .on(html::Event::Click, click.id())
                .text(props.texts[first_filter + i]));
    }
    return html::Element("div").cls("history__filter").children(std::move(pills));
}

html::Node role_cell(const view_rows::HistoryRow& row) {
    html::Element role("div");
    role.cls("history__role");
    // The icon is added only when the row has a role icon. If asset_url yields no URL, the src is
    // left empty rather than the image being dropped, and the lane is the alt text.
    if (row.role_icon) {
        role.child(html::Element("img")
                       .cls("history__role-ic")
                       .attr("src", shell::asset_url(format::role_icon_path(*row.role_icon))
                                        .value_or(std::string()))
                       .attr("alt", row.lane));
    }
    // A team tag is drawn only when team_label is nonempty, and it uses row.team_class as its
    // whole class.
    if (!row.team_label.empty()) {
        role.child(html::Element("span").cls(row.team_class).text(row.team_label));
    }
    return role;
}

html::Node champion_cell(const view_rows::HistoryRow& row) {
    html::Element champ("div");
    champ.cls("history__champ");
    // With no icon URL, the champion cell shows the initials as text instead of an image.
    if (!row.champion_icon_url.empty()) {
        champ.child(
            html::Element("img").attr("src", row.champion_icon_url).attr("alt", row.champion));
    } else {
        champ.text(row.initials);
    }
    return champ;
}

html::Node metric_cell(const view_rows::HistoryRow& row, const HistoryProps& props) {
    html::Element metric("div");
    metric.cls("history__metric");
    // A nonempty wrong_pct means both shares are shown: the accuracy label goes above, and the
    // wrong share follows the correct one. Otherwise only the correct share is shown.
    const bool shares = !row.wrong_pct.empty();
    if (shares) {
        metric.child(
            html::Element("span").cls("history__metric-label").text(props.texts[accuracy_label]));
    }
    html::Element pcts("div");
    pcts.cls("history__pcts")
        .child(
            html::Element("span").cls("history__primary history__pct--ok").text(row.correct_pct));
    if (shares) {
        pcts.child(
            html::Element("span").cls("history__primary history__pct--wrong").text(row.wrong_pct));
    }
    metric.child(std::move(pcts));
    metric.child(html::Element("div").cls("history__secondary").text(row.predictors_label));
    return metric;
}

// The fixed classes end in a space so that row.row_class is appended as a separate class.
std::string row_classes(const view_rows::HistoryRow& row) {
    std::string classes = "history__row history__row--clickable ";
    classes.append(row.row_class);
    return classes;
}

html::Node round_rows(const HistoryProps& props) {
    std::vector<html::Node> out;
    // Reserves two nodes per row because a day header may come before any row.
    out.reserve(props.rows.size() * 2);
    for (std::size_t i = 0; i < props.rows.size(); ++i) {
        const view_rows::HistoryRow& row = props.rows[i];
        // A day header is inserted before each row marked first_of_day. Rows without the mark fall
        // under the nearest header above them.
        if (row.first_of_day)
            out.push_back(html::Element("div").cls("history__day").text(row.date));
        // The lambda captures the index, so clicking the third row calls on_open_row(2).
        const reactive::Handler<> click = reactive::handler(
            [on_open_row = props.on_open_row, i] { on_open_row(static_cast<std::uint64_t>(i)); });
        out.push_back(
            html::Element("div")
                .cls(row_classes(row))
                .on(html::Event::Click, click.id())
                .children({
                    html::Element("span").cls("history__row-tag").text(row.badge),
                    role_cell(row),
                    champion_cell(row),
                    html::Element("div")
                        .cls("history__middle")
                        .child(html::Element("div").cls("history__top-line").text(row.player)),
                    metric_cell(row, props),
                }));
    }
    return html::Element("div").cls("history__rows").children(std::move(out));
}

// Draws the detail box for one row: its sentence when nonempty, then the status, when and
// predictors rows, then a close button.
html::Node detail_dialog(const view_rows::HistoryRow& row, const HistoryProps& props) {
    html::Element box("div");
    box.cls("history-detail").stop(html::Event::Click);
    if (!row.sentence.empty()) {
        box.child(html::Element("p").cls("history-detail__line").text(row.sentence));
    }
    box.child(html::Element("div")
                  .cls("history-detail__rows")
                  .children({
                      detail_row(props.texts[status_key], row.status_label),
                      detail_row(props.texts[when_key], row.when),
                      detail_row(props.texts[predictors_key], row.predictors),
                  }));
    // Both this button and the backdrop call on_close_row. The box's stop keeps other clicks
    // inside it from reaching the backdrop.
    box.child(html::Element("button")
                  .cls("history-detail__close")
                  .on(html::Event::Click, props.on_close_row.id())
                  .text(props.texts[close_label]));
    return html::Element("div")
        .cls("history-detail__backdrop")
        .on(html::Event::Click, props.on_close_row.id())
        .child(std::move(box));
}

}  // namespace

// One key and value pair in the detail box, drawn as two spans.
html::Node detail_row(std::string_view key, std::string_view value) {
    return html::Element("div")
        .cls("history-detail__row")
        .children({
            html::Element("span").cls("history-detail__k").text(key),
            html::Element("span").cls("history-detail__v").text(value),
        });
}

html::Node History(const HistoryProps& props) {
    // While loading, nothing else from the props is drawn, not even a selected row's dialog.
    if (props.loading) return reactive::component(&HistorySkeleton, HistorySkeletonProps{});

    html::Node page = html::Element("div").cls("history").child(
        html::Element("section")
            .cls("history__card")
            .attr("data-label", props.texts[match_history])
            .children({
                scope_cells(props.scope),
                filter_pills(props),
                round_rows(props),
                make_pagination(PaginationProps{
                    .page = props.page,
                    .total = props.page_count,
                    .on_prev = props.on_prev,
                    .on_next = props.on_next,
                }),
            }));
    // An absent or out-of-range selection returns the page alone. With three rows, a selected
    // value of 3 draws no dialog, while 2 draws the dialog for the last row.
    if (!props.selected || *props.selected >= props.rows.size()) return page;
    return html::Node::fragment(
        {std::move(page),
         detail_dialog(props.rows[static_cast<std::size_t>(*props.selected)], props)});
}

}  // namespace plinthora::desktop_app::dashboard::history
