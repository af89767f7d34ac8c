/*
 * Renders the streamer's badge in the live match: a champion row with portrait and role, then a
 * grid of three label and value cells for identity, team and game clock. The cell labels come from
 * the texts table by fixed entry numbers. The team and clock value classes are taken from the
 * props, so their styling is decided by the caller. A voided round adds a modifier class to the
 * whole badge.
 */
#include "desktop_app/dashboard/live_match/badge.hpp"

#include "shell/asset_manifest.hpp"

#include <string>

namespace plinthora::desktop_app::dashboard::live_match {

namespace {

// Entry numbers in the live-match texts table for the three grid labels.
constexpr std::size_t riot_id_key = 1;
constexpr std::size_t game_time_key = 4;
constexpr std::size_t team_key = 54;

html::Node cell(std::string_view key, std::string_view value_class, std::string_view value) {
    return html::Element("div")
        .cls("lm__cell")
        .children({
            html::Element("span").cls("lm__cell-k").text(key),
            html::Element("span").cls(value_class).text(value),
        });
}

html::Node portrait(const LiveMatchProps& props) {
    html::Element frame("div");
    // "lm__champ " plus the caller's frame class; the trailing space keeps the two class names
    // separate.
    frame.cls(std::string("lm__champ ").append(props.champ_frame_class));
    // An image when an icon URL is set, with the champion name as alt; otherwise the initials as
    // text.
    if (!props.champion_icon_url.empty()) {
        frame.child(html::Element("img")
                        .attr("src", props.champion_icon_url)
                        .attr("alt", props.champion_name));
    } else {
        frame.text(props.champion_initials);
    }
    return frame;
}

html::Node role(const LiveMatchProps& props) {
    // With an icon path, the format::role_icon_path result is resolved through the asset manifest;
    // if that yields nothing, src is set to an empty string rather than omitted. Without a path,
    // the lane text is shown as a span.
    if (props.role_icon_path) {
        return html::Element("img")
            .cls("lm__champ-role-ic")
            .attr("src", shell::asset_url(format::role_icon_path(*props.role_icon_path))
                             .value_or(std::string()))
            .attr("alt", props.lane_text);
    }
    return html::Element("span").cls("lm__champ-role").text(props.lane_text);
}

}  // namespace

html::Node StreamerBadge(const LiveMatchProps& props) {
    const auto& t = props.texts;
    return html::Element("div")
        .cls(props.voided ? "lm__badge lm__badge--voided" : "lm__badge")
        .children({
            html::Element("div").cls("lm__champ-row").children({portrait(props), role(props)}),
            html::Element("div")
                .cls("lm__stat-grid")
                .children({
                    cell(t[riot_id_key], "lm__cell-v", props.identity_text),
                    cell(t[team_key], props.team_chip_class, props.team_text),
                    cell(t[game_time_key], props.clock_class, props.game_clock),
                }),
        });
}

}  // namespace plinthora::desktop_app::dashboard::live_match
