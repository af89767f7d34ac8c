/*
 * Turns the round engine's reading, the optional session and the language into the one
 * LiveMatchProps record that the page and its cards read. Texts are picked from the language's
 * Live Match table by fixed indices, and class strings are chosen per stage, lane and team.
 * resolved_figures formats the backend's resolve summary into the Resolved card's strings.
 */
#include "desktop_app/dashboard/live_match/props.hpp"

#include "format/numbers.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace plinthora::desktop_app::dashboard::live_match {

namespace {

constexpr std::string_view no_value = "—";

constexpr std::size_t blue_team = 55;
constexpr std::size_t red_team = 56;
// Lane texts sit in the table from first_lane on, in the Lane enum's order, and lobby steps sit
// from first_lobby_step on, in the order of the lobby step's enum. Reordering either enum or the
// table shifts every one of these labels.
constexpr std::size_t first_lane = 57;
constexpr std::size_t first_lobby_step = 71;

// The backend's word for a lane, which names its icon; empty for Unknown.
std::string_view lane_word(Lane lane) {
    switch (lane) {
        case Lane::Top:
            return "TOP";
        case Lane::Jungle:
            return "JUNGLE";
        case Lane::Mid:
            return "MID";
        case Lane::Bot:
            return "BOT";
        case Lane::Support:
            return "SUPPORT";
        case Lane::Unknown:
            break;
    }
    return {};
}

// Every stage not named here, the live and resolved ones included, gets the ok frame.
std::string_view champ_frame_class(MatchStage stage) {
    switch (stage) {
        case MatchStage::OpenLeague:
            return "lm__champ--off";
        case MatchStage::ClientDetected:
            return "lm__champ--idle";
        case MatchStage::Voided:
            return "lm__champ--danger";
        default:
            return "lm__champ--ok";
    }
}

// A voided game strikes the clock whatever it holds. Otherwise only a clock that is neither empty
// nor the dash gets the clock styling.
std::string_view clock_class(MatchStage stage, std::string_view game_clock) {
    if (stage == MatchStage::Voided) return "lm__cell-v lm__clock lm__clock--struck";
    if (!game_clock.empty() && game_clock != no_value) return "lm__cell-v lm__clock";
    return "lm__cell-v";
}

}  // namespace

ResolvedFigures resolved_figures(std::string_view first_blood_clock,
                                 const std::optional<ebs_client::ResolveSummary>& summary,
                                 Language language) {
    ResolvedFigures figures{
        .resolved_at = texts::resolved_at_text(language, first_blood_clock),
        .predictors = std::string(no_value),
        .winners = std::string(no_value),
        .wrong = std::string(no_value),
        .winning_share = std::string(no_value),
    };
    // Without a reply every figure keeps its dash; only resolved_at is filled, from the first
    // blood clock.
    if (!summary) return figures;
    const std::int64_t predictors = summary->predictors;
    const std::int64_t winners = summary->winners;
    figures.predictors = format::thousands(predictors);
    figures.winners = format::thousands(winners);
    // Example: 10 predictors and 12 winners give a wrong count of 0 and a share of 10 out of 10.
    // With 0 predictors the share keeps its dash and no division happens.
    figures.wrong = format::thousands(predictors > winners ? predictors - winners : 0);
    // A reply that counts more winners than predictors still shows at most 100%.
    if (predictors != 0) {
        figures.winning_share = format::percent_text(std::min(winners, predictors), predictors);
    }
    return figures;
}

LiveMatchProps live_match_props(const LiveMatchReading& reading,
                                const std::optional<Session>& session, Language language) {
    const texts::LiveMatchTexts& t = texts::live_match_texts(language);
    const bool known_lane = reading.lane != Lane::Unknown;

    // Designated initializers must follow the member order of LiveMatchProps, so a reordered or
    // new member must take the same place here.
    LiveMatchProps props{
        .streamer_name = session ? session->profile.display : std::string(),
        .champion_name = reading.champion_name,
        .champion_initials = reading.champion_initials,
        .champion_icon_url = reading.champion_icon_url,
        .game_clock = reading.game_clock,
        .countdown = reading.countdown,
        .outcome = reading.outcome,
        .texts = t,
        .lane_text = known_lane ? t[first_lane + static_cast<std::size_t>(reading.lane)] : no_value,
        .identity_text = reading.identity.empty() ? std::string(no_value) : reading.identity,
        .role_icon_path = known_lane ? format::role_icon(lane_word(reading.lane)) : std::nullopt,
        .team_chip_class = "lm__cell-v",
        .team_text = no_value,
        .champ_frame_class = champ_frame_class(reading.stage),
        .clock_class = clock_class(reading.stage, reading.game_clock),
        .lobby_step_text = t[first_lobby_step + static_cast<std::size_t>(reading.lobby_step)],
        .voided = reading.stage == MatchStage::Voided,
        .stage = reading.stage,
        .resolved = resolved_figures(reading.first_blood_clock, reading.resolve_summary, language),
    };
    // A team other than Blue or Red keeps the plain cell class and the dash set above.
    if (reading.team == Team::Blue) {
        props.team_chip_class = "lm__team-chip lm__team-chip--blue";
        props.team_text = t[blue_team];
    } else if (reading.team == Team::Red) {
        props.team_chip_class = "lm__team-chip lm__team-chip--red";
        props.team_text = t[red_team];
    }
    return props;
}

}  // namespace plinthora::desktop_app::dashboard::live_match
