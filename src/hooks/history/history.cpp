#include "hooks/history/history.hpp"

namespace plinthora::hooks::history {

HistoryLoad make_history_load(const HistoryValues& values, context::login::SessionValue session) {
    return HistoryLoad(
        [values, session]() -> reactive::Task<std::optional<ebs_client::HistoryResponse>> {
            (void)values.filter.get();
            (void)values.page.get();
            (void)session.get();
            co_return std::nullopt;
        });
}

}  // namespace plinthora::hooks::history
