/*
 * Renders the leaderboard card for the selected tab, or the skeleton while loading. List picks one
 * tab's texts entries, scope cells and rows, then cuts the subtitle around its emphasis with
 * split_subtitle. It builds each row through ranking_row, which combines the rank, avatar, name
 * and metric cells. Every row is emitted at once; rows_per_page feeds only the page count shown by
 * the pagination control, which stays on page 1 with empty handlers.
 */
#include "desktop_app/dashboard/leaderboard/list.hpp"

#include "desktop_app/dashboard/leaderboard/skeleton.hpp"
#include "desktop_app/dashboard/pagination.hpp"
#include "reactive/component.hpp"

#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::leaderboard {

namespace {

// Entry numbers in the leaderboard texts table for the tag beside the viewer's own row and for the
// label shown over two-share metrics.
constexpr std::size_t you_tag = 10;
constexpr std::size_t accuracy_label = 23;
// Used only to count pages; no row is hidden by it.
constexpr std::uint64_t rows_per_page = 10;

// What the card shows for a tab: entry numbers of its label, title, subtitle and emphasis.
struct TabSet {
    std::size_t label;
    std::size_t title;
    std::size_t subtitle;
    std::size_t emphasis;
};
// The streamers tab reads entries 2 to 5 and the channel tab reads 6 to 9, in label, title,
// subtitle, emphasis order.
constexpr TabSet streamers_set{2, 3, 4, 5};
constexpr TabSet channel_set{6, 7, 8, 9};

html::Node avatar_cell(const view_rows::LeaderboardRow& row) {
    html::Element avatar("div");
    avatar.cls("lb__avatar");
    // An image when a URL is given, with the name as alt text; otherwise the initials are drawn as
    // text in the same avatar div.
    if (!row.avatar_url.empty()) {
        avatar.child(html::Element("img").attr("src", row.avatar_url).attr("alt", row.name));
    } else {
        avatar.text(row.initials);
    }
    return avatar;
}

html::Node who_cell(const view_rows::LeaderboardRow& row, const LeaderboardListProps& props) {
    html::Element name("div");
    name.cls("lb__name").text(row.name);
    // The tag is appended after the name text inside the same name div, only on the viewer's own
    // row.
    if (row.is_you) name.child(html::Element("span").cls("lb__you-tag").text(props.texts[you_tag]));
    html::Element who("div");
    who.cls("lb__who").child(std::move(name));
    // An empty games_label drops the meta line entirely instead of leaving an empty div.
    if (!row.games_label.empty()) {
        who.child(html::Element("div").cls("lb__meta").text(row.games_label));
    }
    return who;
}

html::Node metric_cell(const view_rows::LeaderboardRow& row, const LeaderboardListProps& props) {
    // A non-empty wrong_pct switches to the two-share form: the accuracy label, then correct_pct
    // styled as ok and wrong_pct styled as wrong. Otherwise only correct_pct is shown, unstyled.
    // The predictions line is added in both forms.
    const bool shares = !row.wrong_pct.empty();
    html::Element metric("div");
    metric.cls("lb__metric");
    if (shares) {
        metric.child(
            html::Element("span").cls("lb__metric-label").text(props.texts[accuracy_label]));
    }
    html::Element pcts("div");
    pcts.cls("lb__pcts")
        .child(html::Element("span")
                   .cls(shares ? "lb__primary lb__pct--ok" : "lb__primary")
                   .text(row.correct_pct));
    if (shares) {
        pcts.child(html::Element("span").cls("lb__primary lb__pct--wrong").text(row.wrong_pct));
    }
    metric.child(std::move(pcts));
    metric.child(html::Element("div").cls("lb__secondary").text(row.predictions_label));
    return metric;
}

html::Node ranking_row(const view_rows::LeaderboardRow& row, const LeaderboardListProps& props) {
    // The viewer's own row gets an extra modifier class on top of lb__row.
    return html::Element("div")
        .cls(row.is_you ? "lb__row lb__row--you" : "lb__row")
        .children({
            html::Element("div").cls("lb__rank").text(row.rank),
            avatar_cell(row),
            who_cell(row, props),
            metric_cell(row, props),
        });
}

}  // namespace

SubtitleParts split_subtitle(std::string_view subtitle, std::string_view emphasis) {
    // An empty emphasis counts as absent, because find("") would match at 0 and leave nothing
    // before. For example, "Top of the week" with "week" gives before "Top of the " and after "".
    // The parts view into subtitle, so it must outlive them.
    const std::size_t at = emphasis.empty() ? std::string_view::npos : subtitle.find(emphasis);
    if (at == std::string_view::npos) return {subtitle, {}};
    return {subtitle.substr(0, at), subtitle.substr(at + emphasis.size())};
}

html::Node List(const LeaderboardListProps& props) {
    if (props.loading) {
        return reactive::component(&LeaderboardSkeleton, LeaderboardSkeletonProps{});
    }
    // Any tab other than 0 selects the channel set, channel_scope and the viewers list together.
    const bool streamers = props.tab == 0;
    const TabSet& set = streamers ? streamers_set : channel_set;
    const std::array<ScopeCell, 2>& scope = streamers ? props.streamer_scope : props.channel_scope;
    const std::vector<view_rows::LeaderboardRow>& rows =
        streamers ? props.streamers : props.viewers;

    // The emphasis is always rendered between the two parts; when it is absent from the subtitle,
    // before holds the whole subtitle, so the emphasis ends up appended at the end.
    const std::string_view emphasis = props.texts[set.emphasis];
    const SubtitleParts subtitle = split_subtitle(props.texts[set.subtitle], emphasis);

    std::vector<html::Node> cells;
    for (const ScopeCell& cell : scope) {
        cells.push_back(html::Element("div")
                            .cls("lb__scope-cell")
                            .children({
                                html::Element("span").cls("lb__scope-k").text(cell.label),
                                html::Element("span").cls("lb__scope-v").text(cell.value),
                            }));
    }
    std::vector<html::Node> row_nodes;
    row_nodes.reserve(rows.size());
    for (const view_rows::LeaderboardRow& row : rows) row_nodes.push_back(ranking_row(row, props));

    const std::uint64_t count = rows.size();
    // Ceiling division with a minimum of one page: 0 rows give 1, 10 rows give 1, and 11 rows give
    // (11 + 9) / 10 = 2.
    const std::uint64_t pages = count == 0 ? 1 : (count + rows_per_page - 1) / rows_per_page;
    return html::Element("section")
        .cls("lb__card")
        .attr("data-label", props.texts[set.label])
        .children({
            html::Element("h2").cls("lb__title").text(props.texts[set.title]),
            html::Element("p")
                .cls("lb__sub")
                .text(subtitle.before)
                .child(html::Element("em").cls("lb__sub-em").text(emphasis))
                .text(subtitle.after),
            html::Element("div").cls("lb__scope").children(std::move(cells)),
            html::Element("div").cls("lb__rows").children(std::move(row_nodes)),
            // Every row is listed: the control only shows how many ten-row pages there are.
            make_pagination(
                PaginationProps{.page = 1, .total = pages, .on_prev = {}, .on_next = {}}),
        });
}

}  // namespace plinthora::desktop_app::dashboard::leaderboard
