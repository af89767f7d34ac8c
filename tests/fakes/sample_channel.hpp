// The sandbox's sample channel: five months of a growing channel's rounds, dated back from the
// moment it is made, plus every round the program plays against it. History, Stats and the
// Leaderboard are all computed from the same rounds, so they agree with each other, and each
// stats period covers its own days.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::fakes {

struct SampleRound {
    std::string status;  // "completed", "canceled", "empty", or "open" while it runs
    std::optional<std::string> outcome;
    std::optional<std::string> champion;
    std::optional<std::string> riot_id;
    std::optional<std::string> lane;
    std::optional<std::string> team;
    std::int64_t predictors = 0;
    std::int64_t winners = 0;
    std::int64_t created_at = 0;  // Unix milliseconds
    std::string game_id;          // the program's id, for the rounds it played (when sent)
    bool played = false;          // a round of the program's, from its round events
};

class SampleChannel {
public:
    // The sample rounds end the day before `now_ms`; today is left to the rounds played.
    explicit SampleChannel(std::int64_t now_ms);

    // The bodies of /v1/history, /v1/stats and /v1/leaderboard. `filter` is "all", "resolved",
    // "voided" or "empty"; `range` "7d", "30d", "90d" or "all".
    std::string history_body(std::string_view filter, std::int64_t page) const;
    std::string stats_body(std::string_view range, std::int64_t now_ms) const;
    std::string leaderboard_body() const;

    // A round event the backend accepted: it opens, fills, resolves or closes the channel's
    // latest round. An event of a round whose opening never came (the program was signed in
    // only after it) opens the round all the same. Returns the ResolveSummary body for the
    // reply.
    std::string record_event(const nlohmann::json& event, std::int64_t now_ms);

    const std::vector<SampleRound>& rounds() const { return rounds_; }  // newest first

    static constexpr std::int64_t per_page = 10;

private:
    SampleRound* running_round();

    std::vector<SampleRound> rounds_;
};

}  // namespace plinthora::fakes
