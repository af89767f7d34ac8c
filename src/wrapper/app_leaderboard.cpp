// The root component's leaderboard page: its properties from the current values, and its handlers.
#include "desktop_app/dashboard/leaderboard/leaderboard.hpp"
#include "hooks/leaderboard/leaderboard_view.hpp"
#include "hooks/shared/page_loads.hpp"
#include "reactive/component.hpp"
#include "wrapper/app.hpp"

namespace plinthora::wrapper {

// Same shape as the other list pages: the tab, load result, loading flag and list props are all
// worked out on every render, and the shown check only skips building the component.
html::Node App::leaderboard_page(bool shown) {
    namespace leaderboard = desktop_app::dashboard::leaderboard;
    const texts::LeaderboardTexts& texts = texts::leaderboard_texts(language_.get());
    const std::uint64_t tab = leaderboard_tab_.get();
    const auto& result = leaderboard_load_.get();
    const bool loading =
        hooks::shared::use_delayed_loading(leaderboard_loading_, !result.has_value());
    // Null while the load is pending or when it finished without a reply; leaderboard_list is
    // given both this pointer and the loading flag.
    const ebs_client::LeaderboardResponse* reply = result && *result ? &**result : nullptr;
    leaderboard::LeaderboardListProps list =
        hooks::leaderboard::leaderboard_list(reply, loading, tab, texts);
    if (!shown) return {};

    // The tab handler captures a copy of the tab signal, not this, and passes the chosen index on
    // unchanged.
    return reactive::component(&leaderboard::Leaderboard,
                               leaderboard::LeaderboardProps{
                                   .list = std::move(list),
                                   .on_tab = reactive::handler<std::uint64_t>(
                                       [tab_value = leaderboard_tab_](std::uint64_t index) {
                                           hooks::leaderboard::on_leaderboard_tab(tab_value, index);
                                       }),
                               });
}

}  // namespace plinthora::wrapper
