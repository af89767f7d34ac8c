#include "hooks/history/history.hpp"

#include "ebs_client/ebs_client.hpp"
#include "hooks/shared/page_loads.hpp"

#include <limits>
#include <string>
#include <utility>

namespace plinthora::hooks::history {

namespace {

reactive::Task<std::optional<ebs_client::HistoryResponse>> fetch_page(
    HistoryValues values, std::optional<std::string> token, std::uint64_t filter,
    std::uint64_t page) {
    auto fetch = ebs_client::fetch_history(std::move(token), filter, page);
    std::optional<ebs_client::HistoryResponse> reply = co_await std::move(fetch);
    values.open_row.set(std::nullopt);
    if (reply) {
        const std::uint64_t last = ebs_client::history_page_count(*reply);
        // Writing the page restarts this load, so this reply is dropped for the last page's.
        if (page > last) values.page.set(last);
    }
    co_return reply;
}

}  // namespace

HistoryLoad make_history_load(const HistoryValues& values, context::login::SessionValue session) {
    return HistoryLoad([values, session] {
        // Every input is read before the fetch pauses, so a write of any of them restarts it.
        std::optional<std::string> token = shared::session_token(session.get());
        const std::uint64_t filter = values.filter.get();
        const std::uint64_t page = values.page.get();
        return fetch_page(values, std::move(token), filter, page);
    });
}

void on_history_filter(const HistoryValues& values, std::uint64_t index) {
    if (index == values.filter.peek()) return;
    values.filter.set(index);
    values.page.set(1);
    values.open_row.set(std::nullopt);
}

void on_history_prev_page(const HistoryValues& values) {
    const std::uint64_t page = values.page.peek();
    if (page < 2) return;
    values.page.set(page - 1);
    values.open_row.set(std::nullopt);
}

void on_history_next_page(const HistoryValues& values) {
    const std::uint64_t page = values.page.peek();
    if (page < std::numeric_limits<std::uint64_t>::max()) values.page.set(page + 1);
    values.open_row.set(std::nullopt);
}

void on_history_open_row(const HistoryValues& values, std::uint64_t row) {
    values.open_row.set(row);
}

void on_history_close_row(const HistoryValues& values) {
    values.open_row.set(std::nullopt);
}

}  // namespace plinthora::hooks::history
