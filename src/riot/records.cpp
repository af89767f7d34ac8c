/*
 * Maps each record of the Live Client Data reply to its JSON keys and then reads the whole reply.
 * Each json_fields overload lists one struct's members as optional key and member pairs. Each key
 * is written in the reply's own spelling. The nested records, Scores within PlayerEntry and
 * GameEvent within Events, each have their own overload.
 */
#include "riot/records.hpp"

#include "platform/json/record.hpp"

namespace plinthora::riot {

namespace json = platform::json;
using json::optional;

// Both name keys are read, and neither is preferred here.
constexpr auto json_fields(json::Type<ActivePlayer>) {
    return json::fields(optional("riotId", &ActivePlayer::riot_id),
                        optional("summonerName", &ActivePlayer::summoner_name));
}

constexpr auto json_fields(json::Type<Scores>) {
    return json::fields(optional("kills", &Scores::kills), optional("deaths", &Scores::deaths),
                        optional("assists", &Scores::assists));
}

constexpr auto json_fields(json::Type<PlayerEntry>) {
    return json::fields(
        optional("riotId", &PlayerEntry::riot_id),
        optional("summonerName", &PlayerEntry::summoner_name),
        optional("championName", &PlayerEntry::champion_name),
        optional("rawChampionName", &PlayerEntry::raw_champion_name),
        optional("position", &PlayerEntry::position), optional("team", &PlayerEntry::team),
        optional("level", &PlayerEntry::level), optional("scores", &PlayerEntry::scores));
}

// These keys are capitalized, unlike the rest of the reply; a key that differs in case does not
// match its field.
constexpr auto json_fields(json::Type<GameEvent>) {
    return json::fields(optional("EventName", &GameEvent::event_name),
                        optional("EventTime", &GameEvent::event_time),
                        optional("KillerName", &GameEvent::killer_name),
                        optional("VictimName", &GameEvent::victim_name),
                        optional("Assisters", &GameEvent::assisters));
}

// The reply's events object wraps its list under one key, which is why this record has one field.
constexpr auto json_fields(json::Type<Events>) {
    return json::fields(optional("Events", &Events::events));
}

constexpr auto json_fields(json::Type<GameData>) {
    return json::fields(optional("gameTime", &GameData::game_time));
}

// The four top-level keys; any other key of the reply is skipped.
constexpr auto json_fields(json::Type<AllGameData>) {
    return json::fields(optional("activePlayer", &AllGameData::active_player),
                        optional("allPlayers", &AllGameData::all_players),
                        optional("events", &AllGameData::events),
                        optional("gameData", &AllGameData::game_data));
}

// Returns the reader's result as it stands; callers such as all_game_data_of turn it into an
// optional.
json::ReadResult<AllGameData> read_all_game_data(std::string_view body) {
    return json::read<AllGameData>(body);
}

}  // namespace plinthora::riot
