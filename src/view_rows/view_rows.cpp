/*
 * Turns backend page records into display rows for the history, leaderboard and stats lists. Each
 * mapper makes one row per record, in input order. Helpers in the anonymous namespace do the
 * arithmetic and text building: share_count clamps backend counts into 32 bits, accuracy and
 * shares_of build the paired correct and wrong percentage texts, and saturating_sum adds counts
 * without overflow. history_row chooses a round's badge, labels and sentence from its status, and
 * history_rows then marks the first row of each date. Page texts are looked up by fixed indices
 * into the text tables passed in.
 */
#include "view_rows/view_rows.hpp"

#include "format/numbers.hpp"
#include "format/times.hpp"
#include "format/unicode.hpp"

#include <limits>

namespace plinthora::view_rows {
namespace {

constexpr std::string_view check_mark = "\u2713 ";
constexpr std::string_view cross_mark = "\u2717 ";
// Shown in place of a percentage when a round has no result, and in place of a viewer's uid when
// it is empty.
constexpr std::string_view no_share = "\u2014";

// Entries of the page tables that the rows use.
namespace history_entry {
// Indices into texts::HistoryTexts; each constant must match the position of its text in that
// table, or rows silently show a different text.
constexpr std::size_t no_predictions = 5;
constexpr std::size_t predictors = 6;
constexpr std::size_t voided = 7;
constexpr std::size_t remake_badge = 12;
constexpr std::size_t empty_badge = 13;
constexpr std::size_t completed_status = 14;
constexpr std::size_t voided_status = 15;
constexpr std::size_t empty_status = 16;
constexpr std::size_t kill_sentence = 17;
constexpr std::size_t assist_sentence = 18;
constexpr std::size_t victim_sentence = 19;
constexpr std::size_t mia_sentence = 20;
constexpr std::size_t voided_sentence = 21;
constexpr std::size_t empty_sentence = 22;
}  // namespace history_entry
namespace leaderboard_entry {
// Indices into texts::LeaderboardTexts; game and games are the two forms handed to
// format::count_label together with a count.
constexpr std::size_t games = 16;
constexpr std::size_t game = 17;
constexpr std::size_t viewer = 21;
constexpr std::size_t predictions = 22;
}  // namespace leaderboard_entry
namespace stats_entry {
// Index into texts::StatsTexts for the label that follows a top game's predictor count.
constexpr std::size_t predictors = 38;
}  // namespace stats_entry

// An absent optional and an empty string both give an empty view; the view points into the
// optional's string, so it is valid only while that optional lives.
std::string_view or_empty(const std::optional<std::string>& text) {
    return text ? std::string_view(*text) : std::string_view();
}

// Joins two texts with exactly one space, e.g. "BLUE" and "TEAM" give "BLUE TEAM"; an empty first
// part still leaves a leading space.
std::string join(std::string_view first, std::string_view second) {
    std::string out;
    out.reserve(first.size() + 1 + second.size());
    out.append(first).push_back(' ');
    out.append(second);
    return out;
}

// The mark already ends in a space, so the mark with 40 gives the mark, then "40%".
std::string share_text(std::string_view mark, std::uint32_t pct) {
    std::string out(mark);
    out.append(std::to_string(pct)).push_back('%');
    return out;
}

// A backend count as an unsigned 32-bit share input: negative or larger counts count as 0.
std::uint32_t share_count(std::int64_t n) {
    // The range test runs before the cast so it cannot wrap: -1 and 5,000,000,000 both give 0,
    // while 42 stays 42.
    return n >= 0 && n <= std::int64_t{std::numeric_limits<std::uint32_t>::max()}
               ? static_cast<std::uint32_t>(n)
               : 0;
}

struct Shares {
    std::string correct;
    std::string wrong;
};

Shares shares_of(std::uint32_t pct) {
    // The wrong share is 100 minus pct, so pct 30 gives "30%" after the check mark and "70%" after
    // the cross mark.
    return {share_text(check_mark, pct), share_text(cross_mark, 100 - pct)};
}

// Winners out of predictors; more winners than predictors leaves no wrong calls.
Shares accuracy(std::int64_t winners, std::int64_t predictors) {
    const std::uint32_t w = share_count(winners);
    const std::uint32_t p = share_count(predictors);
    // rounded_percent gets winners and losers, not winners and total: 3 winners of 10 predictors
    // pass (3, 7), and 12 winners of 10 pass (12, 0).
    return shares_of(format::rounded_percent(w, p >= w ? p - w : 0));
}

// The sum of two counts, held at the 64-bit limits.
std::int64_t saturating_sum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // __builtin_add_overflow stores the wrapped sum and returns true on overflow. Overflow needs
    // both counts to have the same sign, so the sign of a picks the limit: INT64_MAX + 1 gives
    // INT64_MAX.
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return a < 0 ? std::numeric_limits<std::int64_t>::min()
                 : std::numeric_limits<std::int64_t>::max();
}

HistoryStatus status_of(std::string_view status) {
    // Matching is exact and case-sensitive; any other text, an empty one included, is treated as
    // Empty.
    if (status == "completed") return HistoryStatus::Completed;
    if (status == "canceled") return HistoryStatus::Voided;
    return HistoryStatus::Empty;
}

std::string_view row_class_of(HistoryStatus status) {
    // Every status returns a string literal, which is why HistoryRow can hold the class as a
    // string_view.
    switch (status) {
        case HistoryStatus::Completed:
            return "history__row--resolved";
        case HistoryStatus::Voided:
            return "history__row--voided";
        case HistoryStatus::Empty:
            break;
    }
    return "history__row--empty";
}

std::string_view sentence_of(std::string_view outcome, const texts::HistoryTexts& texts) {
    if (outcome == "KILL") return texts[history_entry::kill_sentence];
    if (outcome == "ASSIST") return texts[history_entry::assist_sentence];
    if (outcome == "VICTIM") return texts[history_entry::victim_sentence];
    if (outcome == "MIA") return texts[history_entry::mia_sentence];
    // Any other outcome, or none, gives an empty sentence.
    return {};
}

std::string_view team_class_of(std::string_view team) {
    if (team == "BLUE") return "history__team history__team--blue";
    if (team == "RED") return "history__team history__team--red";
    // Other teams get no class, yet history_row still labels any non-empty team.
    return {};
}

HistoryRow history_row(const ebs_client::HistoryRound& round, const texts::HistoryTexts& texts,
                       std::string_view fallback_player, const platform::BuildSettings& settings) {
    // These views point into round, which must outlive this call; the row copies each text it
    // keeps into its own strings.
    const std::string_view champion = or_empty(round.champion);
    const std::string_view lane = or_empty(round.lane);
    const std::string_view outcome = or_empty(round.outcome);
    const std::string_view team = or_empty(round.team);
    const std::string_view riot_id = or_empty(round.riot_id);

    HistoryRow row;
    row.status = status_of(round.status);
    row.row_class = row_class_of(row.status);
    row.initials = format::initials(champion);
    row.champion_icon_url = format::champion_icon_url(champion, settings);
    row.champion = champion;
    row.lane = lane;
    row.role_icon = format::role_icon(lane);
    row.date = format::format_date(round.created_at);
    row.when = format::format_datetime(round.created_at);
    // The formatted count also opens the predictors label of completed and voided rounds below.
    row.predictors = format::thousands(round.predictors);

    // The status alone picks badge, shares, labels and sentence; the fields set after the switch
    // apply to every status.
    switch (row.status) {
        case HistoryStatus::Completed: {
            // A completed round shows its raw outcome text as the badge, e.g. "KILL".
            row.badge = outcome;
            auto shares = accuracy(round.winners, round.predictors);
            row.correct_pct = std::move(shares.correct);
            row.wrong_pct = std::move(shares.wrong);
            row.predictors_label = join(row.predictors, texts[history_entry::predictors]);
            row.status_label = texts[history_entry::completed_status];
            row.sentence = sentence_of(outcome, texts);
            break;
        }
        case HistoryStatus::Voided:
            row.badge = texts[history_entry::remake_badge];
            // Voided and empty rounds show the no-share text as the correct share and leave
            // wrong_pct empty.
            row.correct_pct = no_share;
            row.predictors_label = join(row.predictors, texts[history_entry::voided]);
            row.status_label = texts[history_entry::voided_status];
            row.sentence = texts[history_entry::voided_sentence];
            break;
        case HistoryStatus::Empty:
            row.badge = texts[history_entry::empty_badge];
            row.correct_pct = no_share;
            // No count here: an empty round's label is the text alone.
            row.predictors_label = texts[history_entry::no_predictions];
            row.status_label = texts[history_entry::empty_status];
            row.sentence = texts[history_entry::empty_sentence];
            break;
    }

    // An absent or empty Riot ID takes the fallback, so with an empty fallback the player name
    // stays empty.
    row.player = riot_id.empty() ? fallback_player : riot_id;
    row.team_class = team_class_of(team);
    // A team such as "GREEN" gets the label "GREEN TEAM" but an empty team_class.
    if (!team.empty()) row.team_label = join(team, "TEAM");
    return row;
}

}  // namespace

std::vector<HistoryRow> history_rows(std::span<const ebs_client::HistoryRound> rounds,
                                     const texts::HistoryTexts& texts,
                                     std::string_view fallback_player,
                                     const platform::BuildSettings& settings) {
    std::vector<HistoryRow> rows;
    rows.reserve(rounds.size());
    for (const auto& round : rounds) {
        rows.push_back(history_row(round, texts, fallback_player, settings));
    }
    // Day groups: a row opens one when its date differs from the last date seen, so a first
    // row without a date opens none.
    std::string_view previous_date;
    // previous_date views a string owned by rows, which is not resized during this loop, so the
    // view stays valid. Dates A, A, B mark the first and third rows.
    for (auto& row : rows) {
        if (row.date != previous_date) {
            row.first_of_day = true;
            previous_date = row.date;
        }
    }
    return rows;
}

std::vector<HistoryRow> history_rows(std::span<const ebs_client::HistoryRound> rounds,
                                     const texts::HistoryTexts& texts,
                                     std::string_view fallback_player) {
    // Champion icon URLs come from the settings returned by platform::build_settings().
    return history_rows(rounds, texts, fallback_player, platform::build_settings());
}

std::vector<LeaderboardRow> streamer_rows(std::span<const ebs_client::LbStreamer> streamers,
                                          const texts::LeaderboardTexts& texts) {
    std::vector<LeaderboardRow> rows;
    rows.reserve(streamers.size());
    for (const auto& streamer : streamers) {
        // A streamer's accuracy weighs winners against predictions, with the same clamping as
        // history rounds.
        auto shares = accuracy(streamer.winners, streamer.predictions);
        // rank is the backend's own rank, not the list position; a streamer without an avatar gets
        // an empty URL.
        rows.push_back(LeaderboardRow{
            .rank = std::to_string(streamer.rank),
            .initials = format::initials(streamer.name),
            .avatar_url = streamer.avatar.value_or(std::string()),
            .name = streamer.name,
            .games_label = format::count_label(streamer.games, texts[leaderboard_entry::game],
                                               texts[leaderboard_entry::games]),
            .correct_pct = std::move(shares.correct),
            .wrong_pct = std::move(shares.wrong),
            .predictions_label = join(format::compact_count(streamer.predictions),
                                      texts[leaderboard_entry::predictions]),
            .is_you = streamer.is_you,
        });
    }
    return rows;
}

std::vector<LeaderboardRow> viewer_rows(std::span<const ebs_client::LbViewer> viewers,
                                        const texts::LeaderboardTexts& texts) {
    std::vector<LeaderboardRow> rows;
    rows.reserve(viewers.size());
    for (std::size_t i = 0; i < viewers.size(); ++i) {
        const auto& viewer = viewers[i];
        // The name is the viewer text followed by the last four characters of the uid as
        // format::last_chars returns them, or by the no-share text when the uid is empty.
        std::string name(texts[leaderboard_entry::viewer]);
        name.append(viewer.uid.empty() ? std::string(no_share) : format::last_chars(viewer.uid, 4));
        // Calls are correct plus wrong, held at the 64-bit limits so a huge pair cannot overflow
        // the games and predictions labels.
        const std::int64_t calls = saturating_sum(viewer.correct, viewer.wrong);
        // Unlike accuracy, the correct and wrong counts go in directly, since there is no total to
        // subtract from.
        auto shares = shares_of(
            format::rounded_percent(share_count(viewer.correct), share_count(viewer.wrong)));
        // Rank is the 1-based list position, so index 0 shows "1". Every viewer row uses "V" as
        // initials, has no avatar and is never marked as the current user.
        rows.push_back(LeaderboardRow{
            .rank = std::to_string(std::uint64_t{i} + 1),
            .initials = "V",
            .avatar_url = {},
            .name = std::move(name),
            .games_label = format::count_label(calls, texts[leaderboard_entry::game],
                                               texts[leaderboard_entry::games]),
            .correct_pct = std::move(shares.correct),
            .wrong_pct = std::move(shares.wrong),
            .predictions_label =
                join(format::thousands(calls), texts[leaderboard_entry::predictions]),
            .is_you = false,
        });
    }
    return rows;
}

std::vector<TopGameRow> top_game_rows(std::span<const ebs_client::StatsTopGame> games,
                                      std::int64_t now_ms, const texts::StatsTexts& texts,
                                      const platform::BuildSettings& settings) {
    std::vector<TopGameRow> rows;
    rows.reserve(games.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
        const auto& game = games[i];
        const std::string_view champion = or_empty(game.champion);
        const std::string_view riot_id = or_empty(game.riot_id);
        // Winners are weighed against predictors, as on the history page.
        auto shares = accuracy(game.winners, game.predictors);
        // A game without a Riot ID is named by its champion, and only index 0 gets highlight.
        rows.push_back(TopGameRow{
            .initials = format::initials(champion),
            .champion_icon_url = format::champion_icon_url(champion, settings),
            .name = std::string(riot_id.empty() ? champion : riot_id),
            .outcome = std::string(or_empty(game.outcome)),
            .lane = std::string(or_empty(game.lane)),
            .team = std::string(or_empty(game.team)),
            .when = format::days_ago_text(game.created_at, now_ms),
            .correct_pct = std::move(shares.correct),
            .wrong_pct = std::move(shares.wrong),
            .predictors_label =
                join(format::compact_count(game.predictors), texts[stats_entry::predictors]),
            .highlight = i == 0,
        });
    }
    return rows;
}

std::vector<TopGameRow> top_game_rows(std::span<const ebs_client::StatsTopGame> games,
                                      std::int64_t now_ms, const texts::StatsTexts& texts) {
    // Champion icon URLs come from the settings returned by platform::build_settings().
    return top_game_rows(games, now_ms, texts, platform::build_settings());
}

std::vector<std::string> compact_counts(std::span<const std::int64_t> counts) {
    std::vector<std::string> out;
    out.reserve(counts.size());
    // One compact string per count, keeping length and order.
    for (const std::int64_t count : counts) out.push_back(format::compact_count(count));
    return out;
}

}  // namespace plinthora::view_rows
