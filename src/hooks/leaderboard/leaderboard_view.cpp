/*
 * Builds the leaderboard card's properties from a reply: both row lists and two pairs of scope
 * cells, whose three figures stay "0" when the reply is null.
 */
#include "hooks/leaderboard/leaderboard_view.hpp"

#include "format/numbers.hpp"
#include "view_rows/view_rows.hpp"

#include <string>

namespace plinthora::hooks::leaderboard {

namespace {

constexpr std::size_t scope_label = 11;
constexpr std::size_t all_time = 12;
constexpr std::size_t tracked_label = 13;
constexpr std::size_t channel_predictions = 14;
constexpr std::size_t viewers_participated = 15;
constexpr std::size_t channels_noun = 20;

}  // namespace

desktop_app::dashboard::leaderboard::LeaderboardListProps leaderboard_list(
    const ebs_client::LeaderboardResponse* reply, bool loading, std::uint64_t tab,
    const texts::LeaderboardTexts& texts) {
    desktop_app::dashboard::leaderboard::LeaderboardListProps list;
    list.loading = loading;
    list.texts = texts;
    list.tab = tab;
    // The figures shown when there is no reply; a reply replaces all three.
    std::string tracked = "0";
    std::string predictions = "0";
    std::string participated = "0";
    if (reply != nullptr) {
        list.streamers = view_rows::streamer_rows(reply->streamers, texts);
        list.viewers = view_rows::viewer_rows(reply->viewers, texts);
        // The tracked figure is the formatted channel count, one space, then the noun at
        // `channels_noun` in the texts table.
        tracked = format::thousands(reply->channels);
        tracked.push_back(' ');
        tracked.append(texts[channels_noun]);
        predictions = format::compact_count(reply->channel_predictions);
        // The participated figure counts the viewer rows built from the reply rather than reading
        // a field of it; the size is cast to signed for the formatter.
        participated = format::thousands(static_cast<std::int64_t>(list.viewers.size()));
    }
    // The streamer scope's first cell is fixed text from the table and does not change with the
    // reply.
    list.streamer_scope = {{{texts[scope_label], std::string(texts[all_time])},
                            {texts[tracked_label], std::move(tracked)}}};
    list.channel_scope = {{{texts[channel_predictions], std::move(predictions)},
                           {texts[viewers_participated], std::move(participated)}}};
    return list;
}

}  // namespace plinthora::hooks::leaderboard
