/*
 * Turns one Live Client Data reply into a LiveSnapshot. build_live_snapshot first asks
 * player_match whether some player carries the streamer's identity exactly. That answer decides
 * how is_streamers_player picks the streamer's player, whose champion, portrait, lane and side
 * fill the snapshot. The earliest champion kill is then classified by the identity, the summoner
 * name and that champion's name. The roster is flagged with the same PlayerMatch, so its
 * is_streamer marks follow the same rule. Nothing is kept between calls.
 */
#include "hooks/live_match/snapshot.hpp"

#include "format/names.hpp"

#include <algorithm>
#include <limits>

namespace plinthora::hooks::live_match {

namespace {

// Exact equality on either field, with no game-name fallback; used once the identity is known to
// be listed.
bool carries_identity(const riot::PlayerEntry& player, std::string_view identity) {
    return player.riot_id == identity || player.summoner_name == identity;
}

// The champion name counts only when set: with no streamer player found it is empty, and an empty
// event name must not then count as the streamer.
bool is_streamer_in_event(std::string_view name, const StreamerNames& streamer) {
    return matches_streamer(name, streamer.identity, streamer.summoner_name) ||
           (!streamer.champion_name.empty() && name == streamer.champion_name);
}

// Checked in order, so a streamer named as killer is a Kill even if also listed among the
// assisters, and an assist outranks being the victim.
Outcome streamer_outcome(const riot::GameEvent& kill, const StreamerNames& streamer) {
    if (is_streamer_in_event(kill.killer_name, streamer)) return Outcome::Kill;
    const bool assisted =
        std::any_of(kill.assisters.begin(), kill.assisters.end(),
                    [&](const std::string& name) { return is_streamer_in_event(name, streamer); });
    if (assisted) return Outcome::Assist;
    if (is_streamer_in_event(kill.victim_name, streamer)) return Outcome::Victim;
    return Outcome::Mia;
}

// Only "CHAOS" is Red; an empty or unknown team string falls to Blue, never Unknown.
Team side_of(std::string_view team) {
    return is_red_team(team) ? Team::Red : Team::Blue;
}

}  // namespace

// rfind splits at the last "#": "Name#TAG" gives "Name", "A#B#C" gives "A#B", and "Name" stays
// whole.
std::string_view game_name_part(std::string_view name) {
    const auto hash = name.rfind('#');
    return hash == std::string_view::npos ? name : name.substr(0, hash);
}

bool matches_streamer(std::string_view name, std::string_view identity,
                      std::string_view summoner_name) {
    // Tested before the empty check, so an empty name matches only an empty identity. After it, an
    // empty summoner name or an empty game-name part can never equal the name.
    if (name == identity) return true;
    if (name.empty()) return false;
    return name == summoner_name || name == game_name_part(identity) ||
           name == game_name_part(summoner_name);
}

const riot::GameEvent* first_champion_kill(const std::vector<riot::GameEvent>& events) {
    const riot::GameEvent* first = nullptr;
    for (const auto& event : events) {
        // Strict "<" keeps the earlier event on equal times.
        if (event.event_name != "ChampionKill") continue;
        // A time that is not a number compares false both ways: it never replaces the choice,
        // and as the first choice it is never replaced.
        if (first == nullptr || event.event_time < first->event_time) first = &event;
    }
    return first;
}

std::optional<FirstBlood> detect_first_blood(const std::vector<riot::GameEvent>& events,
                                             const StreamerNames& streamer) {
    const riot::GameEvent* first = first_champion_kill(events);
    // No champion kill yet means no first blood.
    if (first == nullptr) return std::nullopt;
    return FirstBlood{
        .outcome = streamer_outcome(*first, streamer),
        .killer = first->killer_name,
        .victim = first->victim_name,
        .assisters = first->assisters,
    };
}

PlayerMatch player_match(const std::vector<riot::PlayerEntry>& players, std::string_view identity,
                         std::string_view summoner_name) {
    // True only for an exact riotId or summonerName match, not a game-name match.
    const bool listed = std::any_of(players.begin(), players.end(), [&](const auto& player) {
        return carries_identity(player, identity);
    });
    return {identity, summoner_name, listed};
}

bool is_streamers_player(const riot::PlayerEntry& player, const PlayerMatch& streamer) {
    // When some player carries the identity exactly, only that player is flagged, so another
    // "Name#OTHER" sharing the game name is not.
    if (streamer.identity_listed) return carries_identity(player, streamer.identity);
    return matches_streamer(player.riot_id, streamer.identity, streamer.summoner_name) ||
           matches_streamer(player.summoner_name, streamer.identity, streamer.summoner_name);
}

RosterEntry roster_entry_from_player(const riot::PlayerEntry& player, const PlayerMatch& streamer) {
    RosterEntry entry;
    // Players without a riotId are listed under their summoner name.
    entry.riot_id = player.riot_id.empty() ? player.summoner_name : player.riot_id;
    entry.champion = player.champion_name;
    entry.team = side_of(player.team);
    entry.lane = parse_lane(player.position);
    entry.level = player.level;
    entry.kills = player.scores.kills;
    entry.deaths = player.scores.deaths;
    entry.assists = player.scores.assists;
    entry.is_streamer = is_streamers_player(player, streamer);
    return entry;
}

std::string_view champion_key_from_raw(std::string_view raw_champion_name) {
    // "Foo_Bar" gives "Bar"; a name without "_" is used whole as the portrait key.
    const auto underscore = raw_champion_name.rfind('_');
    return underscore == std::string_view::npos ? raw_champion_name
                                                : raw_champion_name.substr(underscore + 1);
}

Lane lane_from_position(std::string_view position) {
    std::string upper(position);
    for (char& c : upper) {
        // Only ASCII a–z are raised; other bytes pass unchanged, so "middle" becomes "MIDDLE" and
        // gives Mid.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return parse_lane(upper);
}

// Case-sensitive: roster entries call this directly, so a lowercase position is Unknown there but
// still a lane in the snapshot through lane_from_position.
Lane parse_lane(std::string_view position) {
    if (position == "TOP") return Lane::Top;
    if (position == "JUNGLE") return Lane::Jungle;
    if (position == "MIDDLE") return Lane::Mid;
    if (position == "BOTTOM") return Lane::Bot;
    if (position == "UTILITY") return Lane::Support;
    return Lane::Unknown;
}

bool is_red_team(std::string_view team) {
    return team == "CHAOS";
}

std::uint32_t whole_game_seconds(double game_time) {
    constexpr double max = std::numeric_limits<std::uint32_t>::max();
    // Every comparison with NaN is false, so NaN fails this test and gives 0.
    if (!(game_time > 0.0)) return 0;  // negative, zero or not a number
    // Values at or past 4294967295 saturate instead of overflowing the cast.
    if (game_time >= max) return std::numeric_limits<std::uint32_t>::max();
    // Truncates toward zero: 29.9 gives 29.
    return static_cast<std::uint32_t>(game_time);
}

LiveSnapshot build_live_snapshot(const riot::AllGameData& data,
                                 const platform::BuildSettings& settings) {
    const auto& active = data.active_player;
    LiveSnapshot snapshot;
    // The identity falls back to the summoner name when riotId is empty.
    snapshot.identity = active.riot_id.empty() ? active.summoner_name : active.riot_id;
    const std::string_view identity = snapshot.identity;
    const std::string_view summoner_name = active.summoner_name;

    const PlayerMatch match = player_match(data.all_players, identity, summoner_name);
    // find_if takes the first match in list order when the wider name rule flags several players.
    const auto streamer =
        std::find_if(data.all_players.begin(), data.all_players.end(),
                     [&](const auto& player) { return is_streamers_player(player, match); });
    // With no match the champion, portrait, lane and side keep their empty or Unknown defaults,
    // and the empty champion name turns off champion matching below.
    if (streamer != data.all_players.end()) {
        snapshot.champion_name = streamer->champion_name;
        snapshot.champion_icon_url =
            format::champion_icon_url(champion_key_from_raw(streamer->raw_champion_name), settings);
        snapshot.lane = lane_from_position(streamer->position);
        snapshot.team = side_of(streamer->team);
    }

    snapshot.first_blood = detect_first_blood(
        data.events.events, StreamerNames{identity, summoner_name, snapshot.champion_name});
    // Uses the same choice rule as detect_first_blood, so the time belongs to the same kill; a
    // kill at time 0 and no kill both leave 0.
    if (const riot::GameEvent* first = first_champion_kill(data.events.events)) {
        snapshot.first_blood_time = whole_game_seconds(first->event_time);
    }

    snapshot.roster.reserve(data.all_players.size());
    for (const auto& player : data.all_players) {
        snapshot.roster.push_back(roster_entry_from_player(player, match));
    }
    snapshot.game_time = whole_game_seconds(data.game_data.game_time);
    return snapshot;
}

}  // namespace plinthora::hooks::live_match
