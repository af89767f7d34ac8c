/*
 * Lays out the Stats page: a filter of four range pills, followed by the six cards, each mounted
 * through reactive::component. The selected range and its handler come in props. A pill click
 * calls on_range with that pill's index, and the pill whose index equals props.range is marked
 * active.
 */
#include "desktop_app/dashboard/stats/layout.hpp"

#include "desktop_app/dashboard/stats/cards.hpp"
#include "reactive/component.hpp"

#include <utility>
#include <vector>

namespace plinthora::desktop_app::dashboard::stats {

html::Node StatsLayout(const StatsProps& props) {
    std::vector<html::Node> pills;
    // The pill labels are texts 0 to 3, and the loop index is both the range value sent on click
    // and the value compared with props.range. For example, props.range 2 activates the third
    // pill.
    for (std::uint64_t i = 0; i < 4; ++i) {
        // One handler per pill, keyed by its count at this call site.
        const reactive::Handler<> click =
            reactive::handler([on_range = props.on_range, i] { on_range(i); });
        pills.push_back(
            html::Element("button")
                .cls(i == props.range ? "stats__pill stats__pill--active" : "stats__pill")
                .on(html::Event::Click, click.id())
                .text(props.texts[i]));
    }
    // Four cards need only the view and texts and share this one props value. Overview also takes
    // the channel name, and PredictionsOverTime the range.
    const StatsSectionProps section{.view = props.view, .texts = props.texts};
    return html::Element("div")
        .cls("stats__grid")
        .children({
            html::Element("div").cls("stats__filter").children(std::move(pills)),
            reactive::component(&Overview, OverviewProps{.view = props.view,
                                                         .channel_name = props.channel_name,
                                                         .texts = props.texts}),
            reactive::component(&Outcomes, section),
            reactive::component(
                &PredictionsOverTime,
                PredictionsOverTimeProps{
                    .view = props.view, .range = props.range, .texts = props.texts}),
            reactive::component(&Pattern, section),
            reactive::component(&MostPredicted, section),
            reactive::component(&Engagement, section),
        });
}

}  // namespace plinthora::desktop_app::dashboard::stats
