// The History page's state: the filter, the page, the open row, the history load and the
// page's actions.
#pragma once

#include "context/login.hpp"
#include "ebs_client/page_records.hpp"
#include "reactive/load.hpp"
#include "reactive/signal.hpp"

#include <cstdint>
#include <optional>

namespace plinthora::hooks::history {

using HistoryLoad = reactive::Load<std::optional<ebs_client::HistoryResponse>>;

// Rows 43-45 of the root component's creation order.
struct HistoryValues {
    reactive::Signal<std::uint64_t> filter{0};  // 0 all, 1 resolved, 2 voided, 3 empty
    reactive::Signal<std::uint64_t> page{1};    // counted from 1
    reactive::Signal<std::optional<std::uint64_t>> open_row{std::nullopt};
};

// Fetches the filter's page for the session's token; restarts when any of them is written.
// Whenever a fetch ends, the open row is closed: it indexes rows that are being replaced, and
// would otherwise show another round. A reply whose page count is below the page asked for
// moves to its last page (which fetches that page; the reply past the end is not shown). Both
// only while the filter, the page and the session still hold what the fetch was made with.
HistoryLoad make_history_load(const HistoryValues& values, context::login::SessionValue session);

// A filter pill: the same filter again does nothing; another one goes to its first page.
void on_history_filter(const HistoryValues& values, std::uint64_t index);
// One page back, from page 2 on; closes the open row.
void on_history_prev_page(const HistoryValues& values);
// One page on (the pagination control stops at the last page); closes the open row.
void on_history_next_page(const HistoryValues& values);
void on_history_open_row(const HistoryValues& values, std::uint64_t row);
void on_history_close_row(const HistoryValues& values);

}  // namespace plinthora::hooks::history
