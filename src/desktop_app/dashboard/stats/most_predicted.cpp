/*
 * Builds the "most predicted" card of the Stats page: one row per entry of view.top_games, in list
 * order. Each row combines a role cell (lane icon and team tag), a champion cell (image or
 * initials), name and time, and the accuracy figures. Optional pieces (outcome tag, icon, team,
 * wrong percentage) are drawn only when their values are present.
 */
#include "desktop_app/dashboard/stats/cards.hpp"
#include "format/names.hpp"
#include "shell/asset_manifest.hpp"

#include <string>
#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::stats {

namespace {

// Indices into the stats texts table, for the card title and the label above each row's
// percentages.
constexpr std::size_t card_label = 26;
constexpr std::size_t accuracy_label = 27;

// The lane icon appears only when format::role_icon recognises row.lane. If the asset manifest has
// no address for it, src becomes an empty string while the img stays.
html::Node role_cell(const view_rows::TopGameRow& row) {
    html::Element role("div");
    role.cls("stats__top-role");
    if (const auto icon = format::role_icon(row.lane)) {
        role.child(
            html::Element("img")
                .cls("stats__role-ic")
                .attr("src",
                      shell::asset_url(format::role_icon_path(*icon)).value_or(std::string()))
                .attr("alt", row.lane));
    }
    if (!row.team.empty()) {
        std::string label = row.team;
        // For example, team "BLUE" gives "BLUE TEAM" with the blue class; any other non-empty team
        // gets the red class.
        label.append(" TEAM");
        role.child(html::Element("span")
                       .cls(row.team == "BLUE" ? "stats__team stats__team--blue"
                                               : "stats__team stats__team--red")
                       .text(label));
    }
    return role;
}

html::Node champion_cell(const view_rows::TopGameRow& row) {
    html::Element champ("div");
    champ.cls("stats__champ");
    // With no icon address the champion is shown by its initials as plain text instead of an
    // image.
    if (!row.champion_icon_url.empty()) {
        champ.child(html::Element("img").attr("src", row.champion_icon_url).attr("alt", row.name));
    } else {
        champ.text(row.initials);
    }
    return champ;
}

// Highlighted rows get the gold modifier. The children are added in order: optional outcome tag,
// role, champion, name and time, then the metric block.
html::Node top_row(const view_rows::TopGameRow& row, const StatsSectionProps& props) {
    html::Element out("div");
    out.cls(row.highlight ? "stats__top-row stats__top-row--gold" : "stats__top-row");
    if (!row.outcome.empty())
        out.child(html::Element("span").cls("stats__top-tag").text(row.outcome));
    html::Element pcts("div");
    // The correct percentage is always shown; the wrong one only when it is non-empty.
    pcts.cls("stats__top-pcts")
        .child(
            html::Element("span").cls("stats__top-pct stats__top-pct--ok").text(row.correct_pct));
    if (!row.wrong_pct.empty()) {
        pcts.child(
            html::Element("span").cls("stats__top-pct stats__top-pct--wrong").text(row.wrong_pct));
    }
    out.child(role_cell(row))
        .child(champion_cell(row))
        .child(html::Element("div")
                   .cls("stats__top-info")
                   .children({
                       html::Element("div").cls("stats__top-name").text(row.name),
                       html::Element("div").cls("stats__top-when").text(row.when),
                   }))
        .child(html::Element("div")
                   .cls("stats__top-metric")
                   .children({
                       html::Element("span")
                           .cls("stats__top-acc-label")
                           .text(props.texts[accuracy_label]),
                       std::move(pcts),
                       html::Element("div").cls("stats__top-count").text(row.predictors_label),
                   }));
    return out;
}

}  // namespace

// An empty top_games list still renders the card, with an empty "stats__top" container.
html::Node MostPredicted(const StatsSectionProps& props) {
    std::vector<html::Node> rows;
    rows.reserve(props.view.top_games.size());
    for (const view_rows::TopGameRow& row : props.view.top_games)
        rows.push_back(top_row(row, props));
    return html::Element("section")
        .cls("stats__card")
        .attr("data-label", props.texts[card_label])
        .child(html::Element("div").cls("stats__top").children(std::move(rows)));
}

}  // namespace plinthora::desktop_app::dashboard::stats
