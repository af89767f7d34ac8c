/*
 * Turns a history reply, or the lack of one, into the page's view: three scope figures, the
 * formatted rows, the page count and the selected row, all recomputed from the arguments on each
 * call with no state kept.
 */
#include "hooks/history/history_view.hpp"

#include "format/numbers.hpp"

namespace plinthora::hooks::history {

namespace {

constexpr std::size_t games_label = 9;
constexpr std::size_t resolved_label = 10;
constexpr std::size_t voided_label = 11;

}  // namespace

HistoryView history_view(const ebs_client::HistoryResponse* reply, const texts::HistoryTexts& texts,
                         std::string_view fallback_player, std::optional<std::uint64_t> open_row,
                         const platform::BuildSettings& settings) {
    HistoryView view;
    view.scope = {{
        {texts[games_label], reply ? format::thousands(reply->games) : "0"},
        {texts[resolved_label], reply ? format::thousands(reply->resolved) : "0"},
        {texts[voided_label], reply ? format::thousands(reply->voided) : "0"},
    }};
    if (reply != nullptr) {
        view.rows = view_rows::history_rows(reply->rows, texts, fallback_player, settings);
        view.page_count = ebs_client::history_page_count(*reply);
    }
    // A row index left over from a longer reply is dropped: with 3 rows, an open row of 5 leaves
    // `selected` empty and the row closed.
    if (open_row && *open_row < view.rows.size()) view.selected = open_row;
    return view;
}

}  // namespace plinthora::hooks::history
