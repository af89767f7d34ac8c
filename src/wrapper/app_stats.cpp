// The root component's stats page: its properties from the current values, and its handlers.
#include "desktop_app/dashboard/stats/stats.hpp"
#include "hooks/shared/page_loads.hpp"
#include "hooks/stats/stats_view.hpp"
#include "reactive/component.hpp"
#include "wrapper/app.hpp"

namespace plinthora::wrapper {

// Like the other list pages, everything but the component and its handler is computed on every
// render, shown or not.
html::Node App::stats_page(bool shown) {
    namespace stats = desktop_app::dashboard::stats;
    const texts::StatsTexts& texts = texts::stats_texts(language_.get());
    const std::uint64_t range = stats_range_.get();
    const auto& result = stats_load_.get();
    const bool loading = hooks::shared::use_delayed_loading(stats_loading_, !result.has_value());
    const auto& session = session_.get();
    // Null unless the load finished with a reply; stats_view gets the null pointer in both the
    // pending and the empty case.
    const ebs_client::StatsResponse* reply = result && *result ? &**result : nullptr;
    // The current clock time in milliseconds goes into the view, so the same reply and range can
    // give a different view at another time.
    stats::StatsView view = hooks::stats::stats_view(reply, range, texts, services_.clock->now_ms(),
                                                     services_.settings);
    if (!shown) return {};

    return reactive::component(
        &stats::Stats, stats::StatsProps{
                           .loading = loading,
                           .texts = texts,
                           .range = range,
                           .view = std::move(view),
                           .channel_name = session ? session->profile.display : std::string(),
                           .on_range = reactive::handler<std::uint64_t>(
                               [range_value = stats_range_](std::uint64_t index) {
                                   // The handler holds a copy of the range signal, not this, and
                                   // forwards the chosen index unchanged.
                                   hooks::stats::on_stats_range(range_value, index);
                               }),
                       });
}

}  // namespace plinthora::wrapper
