/*
 * Assembles the Live Match page as a div of class lm holding the streamer badge and then one stage
 * card. Both are passed to reactive::component with the same props. card_of maps the props' stage
 * to the function that draws its card, so a new stage needs a case here as well as its own card
 * function.
 */
#include "desktop_app/dashboard/live_match/page.hpp"

#include "desktop_app/dashboard/live_match/badge.hpp"
#include "desktop_app/dashboard/live_match/champ_select.hpp"
#include "desktop_app/dashboard/live_match/client_detected.hpp"
#include "desktop_app/dashboard/live_match/empty_pool.hpp"
#include "desktop_app/dashboard/live_match/live.hpp"
#include "desktop_app/dashboard/live_match/loading.hpp"
#include "desktop_app/dashboard/live_match/locked.hpp"
#include "desktop_app/dashboard/live_match/not_ranked.hpp"
#include "desktop_app/dashboard/live_match/open_league.hpp"
#include "desktop_app/dashboard/live_match/resolved.hpp"
#include "desktop_app/dashboard/live_match/voided.hpp"
#include "reactive/component.hpp"

namespace plinthora::desktop_app::dashboard::live_match {

namespace {

using Card = html::Node (*)(const LiveMatchProps&);

// Returns a plain function pointer, so every card shares the Card signature that
// reactive::component is given. Each MatchStage enumerator has its own case.
Card card_of(MatchStage stage) {
    switch (stage) {
        case MatchStage::OpenLeague:
            return &OpenLeagueCard;
        case MatchStage::ClientDetected:
            return &ClientDetectedCard;
        case MatchStage::ChampSelect:
            return &ChampSelectCard;
        case MatchStage::Loading:
            return &LoadingCard;
        case MatchStage::NotRanked:
            return &NotRankedCard;
        case MatchStage::EmptyPool:
            return &EmptyPoolCard;
        case MatchStage::Live:
            return &LiveCard;
        case MatchStage::Locked:
            return &LockedCard;
        case MatchStage::Resolved:
            return &ResolvedCard;
        case MatchStage::Voided:
            return &VoidedCard;
    }
    // Reached only for a value outside the listed enumerators, such as one cast from an integer;
    // the page then falls back to the open-League card.
    return &OpenLeagueCard;
}

}  // namespace

html::Node LiveMatch(const LiveMatchProps& props) {
    return html::Element("div").cls("lm").children({
        reactive::component(&StreamerBadge, props),
        reactive::component(card_of(props.stage), props),
    });
}

}  // namespace plinthora::desktop_app::dashboard::live_match
