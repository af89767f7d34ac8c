// The History page's state: the filter, the page, the open row and the history load.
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
HistoryLoad make_history_load(const HistoryValues& values, context::login::SessionValue session);

}  // namespace plinthora::hooks::history
