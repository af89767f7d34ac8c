#include "hooks/stats/stats.hpp"

#include "ebs_client/ebs_client.hpp"
#include "hooks/shared/page_loads.hpp"

namespace plinthora::hooks::stats {

StatsLoad make_stats_load(reactive::Signal<std::uint64_t> range,
                          context::login::SessionValue session) {
    return StatsLoad([range, session] {
        // Both inputs are read before the fetch pauses, so a write of either restarts it.
        std::optional<std::string> token = shared::session_token(session.get());
        return ebs_client::fetch_stats(std::move(token), range.get());
    });
}

void on_stats_range(const reactive::Signal<std::uint64_t>& range, std::uint64_t index) {
    range.set(index);
}

}  // namespace plinthora::hooks::stats
