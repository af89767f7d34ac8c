/*
 * Maps the three page records to JSON, reads them, and turns a history reply into a page count.
 * Each json_fields overload, chosen by its json::Type tag, pairs a JSON key with a member and
 * marks it required or optional. Nested records and vectors of them are covered by their own
 * overloads. The read_* functions hand a body to json::read for their record type, and
 * ebs_client's fetch_page takes them as readers.
 */
#include "ebs_client/page_records.hpp"

#include "platform/json/record.hpp"

namespace plinthora::ebs_client {

namespace json = platform::json;
using json::optional;
using json::required;

// Only avatar and winners may be absent, and a missing winners leaves the member at 0. Any other
// missing key fails the whole read, which fetch_page turns into none.
constexpr auto json_fields(json::Type<LbStreamer>) {
    return json::fields(
        required("rank", &LbStreamer::rank), required("name", &LbStreamer::name),
        required("login", &LbStreamer::login), optional("avatar", &LbStreamer::avatar),
        required("predictions", &LbStreamer::predictions),
        optional("winners", &LbStreamer::winners), required("games", &LbStreamer::games),
        required("is_you", &LbStreamer::is_you));
}

constexpr auto json_fields(json::Type<LbViewer>) {
    return json::fields(required("uid", &LbViewer::uid), required("correct", &LbViewer::correct),
                        required("wrong", &LbViewer::wrong));
}

// A single missing key here fails the read of the entire leaderboard, streamer rows included.
constexpr auto json_fields(json::Type<LeaderboardResponse>) {
    return json::fields(required("streamers", &LeaderboardResponse::streamers),
                        required("viewers", &LeaderboardResponse::viewers),
                        required("channels", &LeaderboardResponse::channels),
                        required("channel_predictions", &LeaderboardResponse::channel_predictions));
}

// Only status, predictors and created_at are required per round; absent text fields stay empty
// optionals.
constexpr auto json_fields(json::Type<HistoryRound>) {
    return json::fields(
        required("status", &HistoryRound::status), optional("outcome", &HistoryRound::outcome),
        optional("champion", &HistoryRound::champion), optional("riot_id", &HistoryRound::riot_id),
        optional("lane", &HistoryRound::lane), optional("team", &HistoryRound::team),
        required("predictors", &HistoryRound::predictors),
        optional("winners", &HistoryRound::winners),
        required("created_at", &HistoryRound::created_at));
}

constexpr auto json_fields(json::Type<HistoryResponse>) {
    return json::fields(
        required("rows", &HistoryResponse::rows), required("games", &HistoryResponse::games),
        required("resolved", &HistoryResponse::resolved),
        required("voided", &HistoryResponse::voided), required("total", &HistoryResponse::total),
        required("per_page", &HistoryResponse::per_page));
}

// Unlike HistoryRound, a top game has no status key at all.
constexpr auto json_fields(json::Type<StatsTopGame>) {
    return json::fields(
        optional("champion", &StatsTopGame::champion), optional("outcome", &StatsTopGame::outcome),
        optional("riot_id", &StatsTopGame::riot_id), optional("lane", &StatsTopGame::lane),
        optional("team", &StatsTopGame::team), required("predictors", &StatsTopGame::predictors),
        optional("winners", &StatsTopGame::winners),
        required("created_at", &StatsTopGame::created_at));
}

// All sixteen keys are required, so a stats reply lacking even one gives no page data.
constexpr auto json_fields(json::Type<StatsResponse>) {
    using S = StatsResponse;
    return json::fields(
        required("predictions", &S::predictions),
        required("predictions_prev", &S::predictions_prev), required("games", &S::games),
        required("games_prev", &S::games_prev), required("avg_predictors", &S::avg_predictors),
        required("avg_predictors_prev", &S::avg_predictors_prev),
        required("completed", &S::completed), required("canceled", &S::canceled),
        required("empty", &S::empty), required("pattern_kill", &S::pattern_kill),
        required("pattern_assist", &S::pattern_assist),
        required("pattern_victim", &S::pattern_victim), required("pattern_mia", &S::pattern_mia),
        required("top", &S::top), required("daily", &S::daily), required("is_all", &S::is_all));
}

json::ReadResult<LeaderboardResponse> read_leaderboard_response(std::string_view body) {
    return json::read<LeaderboardResponse>(body);
}

json::ReadResult<HistoryResponse> read_history_response(std::string_view body) {
    return json::read<HistoryResponse>(body);
}

json::ReadResult<StatsResponse> read_stats_response(std::string_view body) {
    return json::read<StatsResponse>(body);
}

std::uint64_t history_page_count(std::int64_t total, std::int64_t per_page) {
    // Negative totals count as zero rounds.
    const std::uint64_t rounds = total < 0 ? 0 : static_cast<std::uint64_t>(total);
    // A size below 1 becomes 1, which also keeps the division from being by zero; e.g. per_page 0
    // with total 7 gives 7 pages.
    const std::uint64_t size = per_page < 1 ? 1 : static_cast<std::uint64_t>(per_page);
    // Rounded up without overflowing at the top of the range.
    const std::uint64_t pages = rounds / size + (rounds % size != 0 ? 1 : 0);
    // E.g. total 45 and per_page 20 give 2 full pages plus 1 for the remainder 5, so 3. Total 0
    // gives 0 pages, which is raised to 1 so there is always a page to show.
    return pages == 0 ? 1 : pages;
}

// Uses the page size the backend reported rather than a fixed one, so the count matches the
// backend's paging.
std::uint64_t history_page_count(const HistoryResponse& history) {
    return history_page_count(history.total, history.per_page);
}

}  // namespace plinthora::ebs_client
