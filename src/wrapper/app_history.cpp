// The root component's history page: its properties from the current values, and its handlers.
#include "desktop_app/dashboard/history/history.hpp"
#include "hooks/history/history_view.hpp"
#include "hooks/shared/page_loads.hpp"
#include "reactive/component.hpp"
#include "wrapper/app.hpp"

namespace plinthora::wrapper {

// Reads the language, filter, page, open row, load result and session, and builds the row view, on
// every render whether shown or not. Only the component and its handlers depend on shown.
html::Node App::history_page(bool shown) {
    namespace history = desktop_app::dashboard::history;
    const texts::HistoryTexts& texts = texts::history_texts(language_.get());
    const std::uint64_t filter = history_.filter.get();
    const std::uint64_t page = history_.page.get();
    const std::optional<std::uint64_t> open_row = history_.open_row.get();
    const auto& result = history_load_.get();
    // Called on every render with whether the load is still pending, before the shown check, so
    // the delayed-loading value is consulted even while the page is hidden.
    const bool loading = hooks::shared::use_delayed_loading(history_loading_, !result.has_value());
    const auto& session = session_.get();
    // Non-null only when the load has finished and its inner result holds a reply. A pending load
    // and an empty result both give null, which history_view receives as is.
    const ebs_client::HistoryResponse* reply = result && *result ? &**result : nullptr;
    hooks::history::HistoryView view = hooks::history::history_view(
        reply, texts, session ? std::string_view(session->profile.display) : std::string_view(),
        open_row, services_.settings);
    if (!shown) return {};

    // Each handler below captures its own copy of these values instead of capturing this.
    const hooks::history::HistoryValues& values = history_;
    return reactive::component(
        &history::History,
        history::HistoryProps{
            .loading = loading,
            .texts = texts,
            .filter = filter,
            .rows = std::move(view.rows),
            .scope = std::move(view.scope),
            .page = page,
            .page_count = view.page_count,
            .selected = view.selected,
            .on_dialog_click = history_stop_,
            .on_filter = reactive::handler<std::uint64_t>([values](std::uint64_t index) {
                hooks::history::on_history_filter(values, index);
            }),
            .on_open_row = reactive::handler<std::uint64_t>(
                [values](std::uint64_t row) { hooks::history::on_history_open_row(values, row); }),
            .on_close_row =
                reactive::handler([values] { hooks::history::on_history_close_row(values); }),
            .on_prev =
                reactive::handler([values] { hooks::history::on_history_prev_page(values); }),
            .on_next =
                reactive::handler([values] { hooks::history::on_history_next_page(values); }),
        });
}

}  // namespace plinthora::wrapper
