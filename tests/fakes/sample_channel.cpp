/*
 * Generates a repeatable five-month history of rounds from a hash of day and game numbers, and
 * serves it as the history, stats and leaderboard JSON bodies. rounds_ is kept newest first:
 * generation walks from yesterday backward, and rounds opened by record_event are inserted at the
 * front, so running_round only ever checks the front. All three bodies read rounds_ when called,
 * so a round played through record_event appears in each. The other streamers on the leaderboard
 * are fixed figures. The viewers are drawn from the same hash over the completed rounds.
 */
#include "fakes/sample_channel.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <utility>

namespace plinthora::fakes {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::int64_t day_ms = 24LL * 60 * 60 * 1000;
constexpr std::int64_t minute_ms = 60LL * 1000;
constexpr std::int64_t sample_days = 150;

// The same numbers on every run, so the sample reads the same each time.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A value in [0, below). Callers add a different offset to one base seed (g + 2, g + 3, …) so each
// property of a round gets its own draw.
std::int64_t pick(std::uint64_t seed, std::int64_t below) {
    return static_cast<std::int64_t>(mix(seed) % static_cast<std::uint64_t>(below));
}

struct Pick {
    const char* champion;
    const char* lane;
};

// The streamer's pool: a mid laner who sometimes fills.
constexpr std::array<Pick, 8> pool = {{{"Ahri", "MID"},
                                       {"Syndra", "MID"},
                                       {"Orianna", "MID"},
                                       {"Viktor", "MID"},
                                       {"Zed", "MID"},
                                       {"Lux", "SUPPORT"},
                                       {"Jinx", "BOT"},
                                       {"Lee Sin", "JUNGLE"}}};
// The order is tied to stats_body's pattern array: index 0 (KILL) through 3 (MIA) become
// pattern_kill through pattern_mia.
constexpr std::array<const char*, 4> outcomes = {"KILL", "ASSIST", "VICTIM", "MIA"};

// Share of the predictors who call each outcome right: the obvious calls are the popular ones.
std::int64_t winners_for(std::string_view outcome, std::int64_t predictors, std::uint64_t seed) {
    std::int64_t share = 20;
    if (outcome == "KILL") share = 48;
    if (outcome == "ASSIST") share = 30;
    if (outcome == "VICTIM") share = 24;
    share += pick(seed, 15) - 7;
    return predictors * share / 100;
}

// Walks days 1..150 back from now_ms. Each day's seed is day * 7919 and each game's is seed * 31 +
// game, so every field of a round comes from a fixed offset of its own seed.
std::vector<SampleRound> sample_rounds(std::int64_t now_ms) {
    std::vector<SampleRound> rounds;
    for (std::int64_t day = 1; day <= sample_days; ++day) {
        const auto seed = static_cast<std::uint64_t>(day) * 7919;
        // pick yields 0..6 and only 0, 1 and 2 are kept: three days in seven.
        if (pick(seed, 7) >= 3) continue;  // about three stream days a week
        const std::int64_t games = 1 + pick(seed + 1, 3);
        for (std::int64_t game = 0; game < games; ++game) {
            const auto g = seed * 31 + static_cast<std::uint64_t>(game);
            SampleRound round;
            // Game 0 is dated three hours before the day mark and each later game 45 minutes
            // earlier. Day 1, game 1 is therefore now − 1 day − 3 h 45 min, and the vector stays
            // newest first.
            round.created_at = now_ms - day * day_ms - (3 * 60 + 45 * game) * minute_ms;
            const Pick& champion = pool[static_cast<std::size_t>(pick(g + 2, pool.size()))];
            round.champion = champion.champion;
            round.lane = champion.lane;
            round.riot_id = "FakeStreamer#EUW";
            round.team = pick(g + 3, 2) == 0 ? "BLUE" : "RED";
            // The channel grows: older rounds drew fewer predictors.
            const std::int64_t predictors = 12 + (sample_days - day) * 3 / 8 + pick(g + 4, 16);
            // kind 0–5 is canceled (6%), 6–10 is empty (5%), and 11–99 is completed. Canceled
            // rounds keep their predictors; empty ones keep 0.
            const std::int64_t kind = pick(g + 5, 100);
            if (kind < 6) {
                round.status = "canceled";
                round.predictors = predictors;
            } else if (kind < 11) {
                round.status = "empty";
            } else {
                round.status = "completed";
                round.outcome = outcomes[static_cast<std::size_t>(pick(g + 6, 4))];
                round.predictors = predictors;
                round.winners = winners_for(*round.outcome, predictors, g + 7);
            }
            rounds.push_back(std::move(round));
        }
    }
    return rounds;
}

Json optional_text(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

Json history_row(const SampleRound& round) {
    return Json{{"status", round.status},
                {"outcome", optional_text(round.outcome)},
                {"champion", optional_text(round.champion)},
                {"riot_id", optional_text(round.riot_id)},
                {"lane", optional_text(round.lane)},
                {"team", optional_text(round.team)},
                {"predictors", round.predictors},
                {"winners", round.winners},
                {"created_at", round.created_at}};
}

// "empty" here means neither completed nor canceled, so an open round also matches. Any other
// filter, including "all", matches every round.
bool matches(const SampleRound& round, std::string_view filter) {
    if (filter == "resolved") return round.status == "completed";
    if (filter == "voided") return round.status == "canceled";
    if (filter == "empty") return round.status != "completed" && round.status != "canceled";
    return true;
}

// Only lowercase names are recognised; anything else leaves lane unset, so it serialises as null.
std::optional<std::string> upper_lane(std::string_view lane) {
    if (lane == "top") return "TOP";
    if (lane == "jungle") return "JUNGLE";
    if (lane == "mid") return "MID";
    if (lane == "bot") return "BOT";
    if (lane == "support") return "SUPPORT";
    return std::nullopt;
}

// Returns "" both when the key is missing and when its value is not a string.
std::string text_of(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Every entry flagged is_streamer overwrites the round's fields, so the last flagged entry wins.
// Any team other than "red", including a missing one, becomes BLUE.
void take_streamer(SampleRound& round, const nlohmann::json& roster) {
    if (!roster.is_array()) return;
    for (const auto& player : roster) {
        if (!player.is_object() || !player.value("is_streamer", false)) continue;
        round.riot_id = text_of(player, "riot_id");
        round.champion = text_of(player, "champion");
        round.lane = upper_lane(text_of(player, "lane"));
        round.team = text_of(player, "team") == "red" ? "RED" : "BLUE";
    }
}

struct Totals {
    std::int64_t games = 0;
    std::int64_t predictions = 0;
    // Integer average; with zero games it returns 0 instead of dividing.
    std::int64_t average() const { return games > 0 ? predictions / games : 0; }
};

}  // namespace

SampleChannel::SampleChannel(std::int64_t now_ms) : rounds_(sample_rounds(now_ms)) {}

// resolved and voided count every round, whatever the filter. total counts only matching rounds,
// and rows holds matches number first through first + per_page − 1. Page 3 gives matches 20..29; a
// page of 0 or below is read as page 1.
std::string SampleChannel::history_body(std::string_view filter, std::int64_t page) const {
    Json rows = Json::array();
    std::int64_t total = 0;
    std::int64_t resolved = 0;
    std::int64_t voided = 0;
    const std::int64_t first = (std::max<std::int64_t>(page, 1) - 1) * per_page;
    for (const auto& round : rounds_) {
        if (round.status == "completed") ++resolved;
        if (round.status == "canceled") ++voided;
        if (!matches(round, filter)) continue;
        if (total >= first && total < first + per_page) rows.push_back(history_row(round));
        ++total;
    }
    const Json body = {
        {"rows", std::move(rows)}, {"games", static_cast<std::int64_t>(rounds_.size())},
        {"resolved", resolved},    {"voided", voided},
        {"total", total},          {"per_page", per_page}};
    return body.dump();
}

// Any unrecognised range is treated as all time.
std::string SampleChannel::stats_body(std::string_view range, std::int64_t now_ms) const {
    std::int64_t days = 0;  // 0: all time
    if (range == "7d") days = 7;
    if (range == "30d") days = 30;
    if (range == "90d") days = 90;
    const bool all = days == 0;
    if (all) {
        for (const auto& round : rounds_) {
            // For all time the window reaches the oldest round: its age in whole days plus one, so
            // daily has a slot for it.
            days = std::max(days, (now_ms - round.created_at) / day_ms + 1);
        }
        days = std::max<std::int64_t>(days, 1);
    }

    Totals chosen;
    Totals previous;
    std::int64_t completed = 0;
    std::int64_t canceled = 0;
    std::int64_t empty = 0;
    std::array<std::int64_t, 4> pattern{};
    std::vector<const SampleRound*> top;
    std::vector<std::int64_t> daily(static_cast<std::size_t>(days), 0);
    for (const auto& round : rounds_) {
        // Clamped at 0 so a round dated after now_ms counts as today instead of landing at an
        // index past the end of daily.
        const std::int64_t age = std::max<std::int64_t>(now_ms - round.created_at, 0) / day_ms;
        if (age >= days) {
            // The previous period is the equally long span just before the chosen one. For 7d,
            // ages 0..6 are chosen and ages 7..13 are previous; all time has no previous period.
            if (!all && age < 2 * days) {
                ++previous.games;
                previous.predictions += round.predictors;
            }
            continue;
        }
        ++chosen.games;
        chosen.predictions += round.predictors;
        // daily runs oldest first: age 0 fills the last slot, days − 1.
        daily[static_cast<std::size_t>(days - 1 - age)] += round.predictors;
        if (round.status == "completed") {
            ++completed;
            for (std::size_t i = 0; i < outcomes.size(); ++i) {
                if (round.outcome == outcomes[i]) ++pattern[i];
            }
            top.push_back(&round);
        } else if (round.status == "canceled") {
            ++canceled;
        } else if (round.status != "open") {
            ++empty;
        }
    }
    // A stable sort over the newest-first rounds keeps the newer round first when predictor counts
    // tie.
    std::stable_sort(top.begin(), top.end(), [](const SampleRound* a, const SampleRound* b) {
        return a->predictors > b->predictors;
    });
    if (top.size() > 3) top.resize(3);
    Json top_games = Json::array();
    for (const auto* round : top) {
        top_games.push_back({{"champion", optional_text(round->champion)},
                             {"outcome", optional_text(round->outcome)},
                             {"riot_id", optional_text(round->riot_id)},
                             {"lane", optional_text(round->lane)},
                             {"team", optional_text(round->team)},
                             {"predictors", round->predictors},
                             {"winners", round->winners},
                             {"created_at", round->created_at}});
    }
    const Json body = {{"predictions", chosen.predictions},
                       {"predictions_prev", previous.predictions},
                       {"games", chosen.games},
                       {"games_prev", previous.games},
                       {"avg_predictors", chosen.average()},
                       {"avg_predictors_prev", previous.average()},
                       {"completed", completed},
                       {"canceled", canceled},
                       {"empty", empty},
                       {"pattern_kill", pattern[0]},
                       {"pattern_assist", pattern[1]},
                       {"pattern_victim", pattern[2]},
                       {"pattern_mia", pattern[3]},
                       {"top", std::move(top_games)},
                       {"daily", daily},
                       {"is_all", all}};
    return body.dump();
}

// The channel's own row sums predictors and winners over every round. Its games count includes
// canceled and empty rounds. Because it is pushed after the fixed rivals, the stable sort ranks it
// below any rival with equal predictions; ranks start at 1.
std::string SampleChannel::leaderboard_body() const {
    struct Streamer {
        std::string name;
        std::string login;
        std::int64_t predictions;
        std::int64_t winners;
        std::int64_t games;
        bool is_you;
    };
    Streamer you{
        "FakeStreamer", "fakestreamer", 0, 0, static_cast<std::int64_t>(rounds_.size()), true};
    for (const auto& round : rounds_) {
        you.predictions += round.predictors;
        you.winners += round.winners;
    }
    std::vector<Streamer> streamers = {
        {"NightOwlPlays", "nightowlplays", 14210, 5830, 241, false},
        {"MidOrFeed", "midorfeed", 9874, 3851, 198, false},
        {"JungleDiff", "junglediff", 7102, 2628, 176, false},
        {"TopGapTV", "topgaptv", 4318, 1770, 133, false},
        {"WardBot", "wardbot", 2604, 885, 91, false},
        {"SupportMain", "supportmain", 953, 371, 40, false},
    };
    streamers.push_back(std::move(you));
    std::stable_sort(streamers.begin(), streamers.end(), [](const Streamer& a, const Streamer& b) {
        return a.predictions > b.predictions;
    });
    Json streamer_rows = Json::array();
    std::int64_t rank = 0;
    std::int64_t channel_predictions = 0;
    for (const auto& streamer : streamers) {
        if (streamer.is_you) channel_predictions = streamer.predictions;
        streamer_rows.push_back({{"rank", ++rank},
                                 {"name", streamer.name},
                                 {"login", streamer.login},
                                 {"avatar", nullptr},
                                 {"predictions", streamer.predictions},
                                 {"winners", streamer.winners},
                                 {"games", streamer.games},
                                 {"is_you", streamer.is_you}});
    }

    // The channel's regulars, each with a habit of joining in and a knack for the call.
    struct Viewer {
        std::string uid;
        std::int64_t correct = 0;
        std::int64_t wrong = 0;
    };
    std::vector<Viewer> viewers;
    // Ten viewers: v = 0 joins 88% of completed rounds and v = 9 joins 88 − 63 = 25%. Each is
    // right 40..69% of the time. Each uid is an eight-digit number from 10000000 to 99999999.
    for (std::uint64_t v = 0; v < 10; ++v) {
        Viewer viewer;
        viewer.uid = "tw-" + std::to_string(mix(v + 101) % 90000000 + 10000000);
        const std::int64_t joins = 88 - static_cast<std::int64_t>(v) * 7;
        const std::int64_t knack = 40 + pick(v + 202, 30);
        for (const auto& round : rounds_) {
            if (round.status != "completed") continue;
            // The seed is built from the round's timestamp and the viewer, so a viewer's record on
            // a given round stays the same between calls.
            const auto seed = static_cast<std::uint64_t>(round.created_at) * 13 + v;
            if (pick(seed, 100) >= joins) continue;
            (pick(seed + 1, 100) < knack ? viewer.correct : viewer.wrong) += 1;
        }
        viewers.push_back(std::move(viewer));
    }
    std::stable_sort(viewers.begin(), viewers.end(),
                     [](const Viewer& a, const Viewer& b) { return a.correct > b.correct; });
    Json viewer_rows = Json::array();
    for (const auto& viewer : viewers) {
        viewer_rows.push_back(
            {{"uid", viewer.uid}, {"correct", viewer.correct}, {"wrong", viewer.wrong}});
    }
    const Json body = {{"streamers", std::move(streamer_rows)},
                       {"viewers", std::move(viewer_rows)},
                       {"channels", static_cast<std::int64_t>(streamers.size())},
                       {"channel_predictions", channel_predictions}};
    return body.dump();
}

// Only the front can be open, because new rounds are always inserted at the front.
SampleRound* SampleChannel::running_round() {
    if (rounds_.empty() || rounds_.front().status != "open") return nullptr;
    return &rounds_.front();
}

std::string SampleChannel::record_event(const nlohmann::json& event, std::int64_t now_ms) {
    const std::string kind = event.is_object() ? text_of(event, "kind") : std::string();
    const std::string game_id = event.is_object() ? text_of(event, "game_id") : std::string();
    const bool known = kind == "match_start" || kind == "roster_update" || kind == "lock" ||
                       kind == "first_blood" || kind == "game_end";
    // The end of the round just resolved closes nothing new.
    const bool ends_latest =
        kind == "game_end" && running_round() == nullptr && !rounds_.empty() &&
        rounds_.front().played &&
        (rounds_.front().game_id == game_id || rounds_.front().game_id.empty());
    if (ends_latest) rounds_.front().game_id = game_id;
    // match_start always opens a round. Any other known event opens one only when none is open,
    // which covers a round whose start was missed. Unknown kinds never open one.
    if (known && !ends_latest && (kind == "match_start" || running_round() == nullptr)) {
        SampleRound round;
        round.status = "open";
        round.game_id = game_id;
        round.played = true;
        round.created_at = now_ms;
        rounds_.insert(rounds_.begin(), std::move(round));
    }
    SampleRound* round = running_round();
    if (round != nullptr) {
        const auto seed =
            std::hash<std::string>{}(round->game_id) + static_cast<std::size_t>(round->created_at);
        if ((kind == "match_start" || kind == "roster_update") && event.contains("roster")) {
            take_streamer(*round, event["roster"]);
        }
        // The viewers' calls are in once predictions close.
        if (kind == "lock") round->predictors = 38 + pick(seed, 24);
        // The outcome is uppercased to match outcomes ("kill" becomes "KILL"). winners_for reads
        // it before it is moved into the round, so that order must stay.
        if (kind == "first_blood" && event.contains("detail") && event["detail"].is_object()) {
            std::string outcome = text_of(event["detail"], "outcome");
            std::transform(outcome.begin(), outcome.end(), outcome.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            round->status = "completed";
            round->winners = winners_for(outcome, round->predictors, seed);
            round->outcome = std::move(outcome);
        }
        // A game ending before first blood: the round is canceled if calls came in at lock,
        // otherwise empty.
        if (kind == "game_end") round->status = round->predictors > 0 ? "canceled" : "empty";
    }
    const SampleRound* latest = rounds_.empty() ? nullptr : &rounds_.front();
    // The summary reports the front round only when it was played; generated rounds give zeros.
    const bool current = latest != nullptr && latest->played;
    const Json summary = {{"predictors", current ? latest->predictors : 0},
                          {"winners", current ? latest->winners : 0}};
    return summary.dump();
}

}  // namespace plinthora::fakes
