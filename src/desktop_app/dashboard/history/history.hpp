// The History page: the scope counts, the filter pills, the rounds grouped by day, the
// pagination and the detail dialog of the round that was clicked.
#pragma once

#include "html/node.hpp"
#include "reactive/handler.hpp"
#include "texts/texts.hpp"
#include "view_rows/view_rows.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::desktop_app::dashboard::history {

// One scope cell: a label of the page's table and its figure.
struct ScopeCell {
    std::string_view label;
    std::string value;

    bool operator==(const ScopeCell&) const = default;
};

struct HistoryProps {
    bool loading = false;
    texts::TextsRef<texts::HistoryTexts> texts;
    std::uint64_t filter = 0;  // 0 all, 1 resolved, 2 voided, 3 empty
    std::vector<view_rows::HistoryRow> rows;
    std::array<ScopeCell, 3> scope{};  // games, resolved, voided
    std::uint64_t page = 1;
    std::uint64_t page_count = 1;
    std::optional<std::uint64_t> selected;  // the row whose dialog is open
    reactive::StopPropagation on_dialog_click;
    reactive::Handler<std::uint64_t> on_filter;
    reactive::Handler<std::uint64_t> on_open_row;
    reactive::Handler<> on_close_row;
    reactive::Handler<> on_prev;
    reactive::Handler<> on_next;

    bool operator==(const HistoryProps&) const = default;
};

// One line of the detail dialog.
html::Node detail_row(std::string_view key, std::string_view value);

// The skeleton alone while loading; otherwise the page and, while a row is selected, its dialog.
html::Node History(const HistoryProps& props);

}  // namespace plinthora::desktop_app::dashboard::history
