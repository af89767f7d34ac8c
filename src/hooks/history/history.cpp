#include "hooks/history/history.hpp"

#include "ebs_client/ebs_client.hpp"
#include "hooks/shared/page_loads.hpp"

#include <limits>
#include <string>
#include <utility>

namespace plinthora::hooks::history {

namespace {

// What a fetch was made with; its reply may act on the page values only while they still hold.
struct Asked {
    std::optional<Session> session;
    std::uint64_t filter = 0;
    std::uint64_t page = 1;

    bool operator==(const Asked&) const = default;
};

reactive::Task<std::optional<ebs_client::HistoryResponse>> fetch_page(
    HistoryValues values, context::login::SessionValue session, Asked asked) {
    auto fetch =
        ebs_client::fetch_history(shared::session_token(asked.session), asked.filter, asked.page);
    std::optional<ebs_client::HistoryResponse> reply = co_await std::move(fetch);
    // A write that restarts this load may come in the same main-loop pass as this reply, before
    // the restart drops it: the reply then belongs to another query and must not touch its page.
    const Asked now{session.peek(), values.filter.peek(), values.page.peek()};
    if (now != asked) co_return reply;
    values.open_row.set(std::nullopt);
    if (reply) {
        const std::uint64_t last = ebs_client::history_page_count(*reply);
        // Writing the page restarts this load, so this reply is dropped for the last page's.
        if (asked.page > last) values.page.set(last);
    }
    co_return reply;
}

}  // namespace

HistoryLoad make_history_load(const HistoryValues& values, context::login::SessionValue session) {
    return HistoryLoad([values, session] {
        // Every input is read before the fetch pauses, so a write of any of them restarts it.
        Asked asked{session.get(), values.filter.get(), values.page.get()};
        return fetch_page(values, session, std::move(asked));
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
