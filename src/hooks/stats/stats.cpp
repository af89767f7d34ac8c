#include "hooks/stats/stats.hpp"

namespace plinthora::hooks::stats {

StatsLoad make_stats_load(reactive::Signal<std::uint64_t> range,
                          context::login::SessionValue session) {
    return StatsLoad(
        [range, session]() -> reactive::Task<std::optional<ebs_client::StatsResponse>> {
            (void)range.get();
            (void)session.get();
            co_return std::nullopt;
        });
}

}  // namespace plinthora::hooks::stats
