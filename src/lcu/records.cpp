/*
 * Tells the JSON reader which keys fill which members of the reply records, and exposes one read
 * function per reply. Each json_fields overload, chosen by its Type tag, returns the key-to-member
 * table for one record type. Every key is bound with optional, so a missing key leaves the member
 * at its default.
 */
#include "lcu/records.hpp"

#include "platform/json/record.hpp"

namespace plinthora::lcu {

namespace json = platform::json;
using json::optional;

// An absent "id" or "mapId" leaves the field at 0.
constexpr auto json_fields(json::Type<Queue>) {
    return json::fields(optional("id", &Queue::id), optional("mapId", &Queue::map_id));
}

constexpr auto json_fields(json::Type<GameflowGameData>) {
    return json::fields(optional("queue", &GameflowGameData::queue));
}

constexpr auto json_fields(json::Type<GameflowSession>) {
    return json::fields(optional("gameData", &GameflowSession::game_data));
}

constexpr auto json_fields(json::Type<Cell>) {
    return json::fields(optional("cellId", &Cell::cell_id),
                        optional("championId", &Cell::champion_id),
                        optional("assignedPosition", &Cell::assigned_position));
}

constexpr auto json_fields(json::Type<ChampSelectSession>) {
    return json::fields(optional("localPlayerCellId", &ChampSelectSession::local_player_cell_id),
                        optional("myTeam", &ChampSelectSession::my_team));
}

constexpr auto json_fields(json::Type<Summoner>) {
    return json::fields(optional("gameName", &Summoner::game_name),
                        optional("tagLine", &Summoner::tag_line));
}

// Callers turn each read result into an optional, so any read failure becomes an absent answer.
json::ReadResult<GameflowSession> read_gameflow_session(std::string_view body) {
    return json::read<GameflowSession>(body);
}

json::ReadResult<ChampSelectSession> read_champ_select_session(std::string_view body) {
    return json::read<ChampSelectSession>(body);
}

json::ReadResult<Summoner> read_summoner(std::string_view body) {
    return json::read<Summoner>(body);
}

}  // namespace plinthora::lcu
