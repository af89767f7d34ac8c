// The History page's values, built from the history reply on every render.
#pragma once

#include "desktop_app/dashboard/history/history.hpp"
#include "ebs_client/page_records.hpp"
#include "platform/build_settings/build_settings.hpp"
#include "texts/texts.hpp"
#include "view_rows/view_rows.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace plinthora::hooks::history {

using desktop_app::dashboard::history::ScopeCell;

struct HistoryView {
    std::vector<view_rows::HistoryRow> rows;
    std::array<ScopeCell, 3> scope{};
    std::uint64_t page_count = 1;
    std::optional<std::uint64_t> selected;  // the open row, when it is one of `rows`
};

// `reply` may be null (no reply: no rows, "0" figures, one page). `fallback_player` names rounds
// without a Riot ID: the signed-in streamer's display name, empty when signed out.
HistoryView history_view(const ebs_client::HistoryResponse* reply, const texts::HistoryTexts& texts,
                         std::string_view fallback_player, std::optional<std::uint64_t> open_row,
                         const platform::BuildSettings& settings);

}  // namespace plinthora::hooks::history
