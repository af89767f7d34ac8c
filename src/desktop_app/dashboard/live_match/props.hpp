// The one properties record that the Live Match page and each of its cards take, and how it is
// made from the round engine's values, the session and the language.
#pragma once

#include "context/live_match.hpp"
#include "format/names.hpp"
#include "shared_types.hpp"
#include "texts/texts.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace plinthora::desktop_app::dashboard::live_match {

// The Resolved card's figures: the first kill's time line, and the pool and the winning tile from
// the backend's reply ("—" without one).
struct ResolvedFigures {
    std::string resolved_at;
    std::string predictors;
    std::string winners;
    std::string wrong;
    std::string winning_share;

    bool operator==(const ResolvedFigures&) const = default;
};

struct LiveMatchProps {
    std::string streamer_name;
    std::string champion_name;
    std::string champion_initials;
    std::string champion_icon_url;
    std::string game_clock;
    std::string countdown;
    std::optional<Outcome> outcome;
    texts::TextsRef<texts::LiveMatchTexts> texts;
    std::string_view lane_text;
    std::string identity_text;
    std::optional<format::RoleIcon> role_icon_path;
    std::string_view team_chip_class;
    std::string_view team_text;
    std::string_view champ_frame_class;
    std::string_view clock_class;
    std::string_view lobby_step_text;
    bool voided = false;
    MatchStage stage = MatchStage::OpenLeague;
    ResolvedFigures resolved;

    bool operator==(const LiveMatchProps&) const = default;
};

using context::live_match::LiveMatchReading;

// The page's record: the reading's values, the display texts and classes derived from them, the
// signed-in streamer's display name (empty when signed out) and the language's whole table.
LiveMatchProps live_match_props(const LiveMatchReading& reading,
                                const std::optional<Session>& session, Language language);

// The Resolved card's figures in the language: predictors, winners and the wrong calls (never
// below 0) digit-grouped, and the winners' share of the predictors ("—" for 0 predictors).
ResolvedFigures resolved_figures(std::string_view first_blood_clock,
                                 const std::optional<ebs_client::ResolveSummary>& summary,
                                 Language language);

}  // namespace plinthora::desktop_app::dashboard::live_match
