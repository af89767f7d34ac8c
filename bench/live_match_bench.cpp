// The CPU cost of one live pass of the round engine, without the network: reading a Live Client
// reply of real size (ten players with items, runes and spells, a late game's event log), the
// snapshot with first-blood detection, and the writes of the shown values.
#include "hooks/live_match/live_match.hpp"
#include "hooks/live_match/snapshot.hpp"
#include "riot/records.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using nlohmann::json;
using namespace plinthora;

json item(int slot) {
    return {{"canUse", false},
            {"consumable", false},
            {"count", 1},
            {"displayName", "Item " + std::to_string(slot)},
            {"itemID", 3000 + slot},
            {"price", 1100},
            {"rawDescription", "GeneratedTip_Item_" + std::to_string(3000 + slot) + "_Description"},
            {"rawDisplayName", "Item_" + std::to_string(3000 + slot) + "_Name"},
            {"slot", slot}};
}

json rune(const char* name, int id) {
    return {{"displayName", name},
            {"id", id},
            {"rawDescription", std::string("perk_tooltip_") + name},
            {"rawDisplayName", std::string("perk_displayname_") + name}};
}

json spell(const char* name) {
    return {{"displayName", name},
            {"rawDescription", std::string("GeneratedTip_SummonerSpell_") + name + "_Description"},
            {"rawDisplayName", std::string("GeneratedTip_SummonerSpell_") + name + "_DisplayName"}};
}

std::string real_size_reply() {
    static const char* champions[] = {"Garen",  "LeeSin", "Ahri",     "Jinx",    "Thresh",
                                      "Rumble", "Vi",     "Katarina", "Caitlyn", "Lux"};
    static const char* positions[] = {"TOP", "JUNGLE", "MIDDLE", "BOTTOM", "UTILITY"};
    json players = json::array();
    for (int i = 0; i < 10; ++i) {
        json items = json::array();
        for (int slot = 0; slot < 7; ++slot) items.push_back(item(slot));
        const std::string name = "Player Number " + std::to_string(i);
        players.push_back(
            {{"championName", champions[i]},
             {"isBot", false},
             {"isDead", false},
             {"items", items},
             {"level", 14},
             {"position", positions[i % 5]},
             {"rawChampionName", std::string("game_character_displayname_") + champions[i]},
             {"rawSkinName", std::string("game_character_skin_displayname_") + champions[i] + "_3"},
             {"respawnTimer", 0.0},
             {"riotId", name + "#EUW"},
             {"riotIdGameName", name},
             {"riotIdTagLine", "EUW"},
             {"runes",
              {{"keystone", rune("Conqueror", 8010)},
               {"primaryRuneTree", rune("Precision", 8000)},
               {"secondaryRuneTree", rune("Resolve", 8400)}}},
             {"scores",
              {{"assists", 7},
               {"creepScore", 180},
               {"deaths", 4},
               {"kills", 5},
               {"wardScore", 21.4}}},
             {"screenPosition", {{"bottom", "top"}}},
             {"skinID", 3},
             {"skinName", "Some Skin"},
             {"summonerName", name + "#EUW"},
             {"summonerSpells",
              {{"summonerSpellOne", spell("Flash")}, {"summonerSpellTwo", spell("Teleport")}}},
             {"team", i < 5 ? "ORDER" : "CHAOS"}});
    }
    json events =
        json::array({{{"EventID", 0}, {"EventName", "GameStart"}, {"EventTime", 0.05}},
                     {{"EventID", 1}, {"EventName", "MinionsSpawning"}, {"EventTime", 65.0}}});
    for (int i = 0; i < 60; ++i) {
        events.push_back({{"Assisters", {"Player Number 1", "Player Number 2"}},
                          {"EventID", i + 2},
                          {"EventName", "ChampionKill"},
                          {"EventTime", 250.0 + 20.0 * (59 - i)},  // the first kill comes last
                          {"KillerName", "Player Number " + std::to_string(i % 10)},
                          {"VictimName", "Player Number " + std::to_string((i + 5) % 10)}});
        if (i % 6 == 0) {
            events.push_back({{"DragonType", "Fire"},
                              {"EventID", 100 + i},
                              {"EventName", "DragonKill"},
                              {"EventTime", 900.0 + i},
                              {"KillerName", "Player Number 1"},
                              {"Stolen", "False"},
                              {"Assisters", json::array()}});
        }
    }
    json stats = json::object();
    for (const char* key : {"abilityHaste",
                            "abilityPower",
                            "armor",
                            "armorPenetrationFlat",
                            "attackDamage",
                            "attackRange",
                            "attackSpeed",
                            "bonusArmorPenetrationPercent",
                            "cooldownReduction",
                            "critChance",
                            "critDamage",
                            "currentHealth",
                            "healShieldPower",
                            "healthRegenRate",
                            "lifeSteal",
                            "magicLethality",
                            "magicPenetrationFlat",
                            "magicResist",
                            "maxHealth",
                            "moveSpeed",
                            "omnivamp",
                            "physicalLethality",
                            "resourceMax",
                            "resourceRegenRate",
                            "resourceType",
                            "resourceValue",
                            "spellVamp",
                            "tenacity"}) {
        stats[key] = 123.456;
    }
    json general_runes = json::array();
    for (int i = 0; i < 6; ++i) general_runes.push_back(rune("Rune", 8000 + i));
    json abilities = json::object();
    for (const char* key : {"E", "Passive", "Q", "R", "W"}) {
        abilities[key] = {{"abilityLevel", 3},
                          {"displayName", key},
                          {"id", std::string("Rumble") + key},
                          {"rawDescription", "GeneratedTip_Spell_Description"},
                          {"rawDisplayName", "GeneratedTip_Spell_DisplayName"}};
    }
    const json reply = {
        {"activePlayer",
         {{"abilities", abilities},
          {"championStats", stats},
          {"currentGold", 1234.5},
          {"fullRunes",
           {{"generalRunes", general_runes},
            {"keystone", rune("Conqueror", 8010)},
            {"primaryRuneTree", rune("Precision", 8000)},
            {"secondaryRuneTree", rune("Resolve", 8400)},
            {"statRunes", json::array({{{"id", 5008}}, {{"id", 5008}}, {{"id", 5002}}})}}},
          {"level", 14},
          {"riotId", "Player Number 5#EUW"},
          {"riotIdGameName", "Player Number 5"},
          {"riotIdTagLine", "EUW"},
          {"summonerName", "Player Number 5#EUW"},
          {"teamRelativeColors", true}}},
        {"allPlayers", players},
        {"events", {{"Events", events}}},
        {"gameData",
         {{"gameMode", "CLASSIC"},
          {"gameTime", 1532.27},
          {"mapName", "Map11"},
          {"mapNumber", 11},
          {"mapTerrain", "Default"}}}};
    return reply.dump(4);  // the game sends its reply indented
}

void one_live_pass(benchmark::State& state) {
    const std::string body = real_size_reply();
    const hooks::live_match::LiveMatchValues values;
    platform::BuildSettings settings;
    settings.champion_image_base = "https://cdn.example";
    for (auto _ : state) {
        auto data = riot::read_all_game_data(body);
        if (!data.ok()) {
            state.SkipWithError("the reply did not read");
            return;
        }
        const auto snapshot = hooks::live_match::build_live_snapshot(data.value(), settings);
        hooks::live_match::show_reading(values, snapshot);
        hooks::live_match::show_round(values, snapshot, true);
        benchmark::DoNotOptimize(snapshot);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(body.size()));
    state.counters["reply_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(one_live_pass)->Unit(benchmark::kMicrosecond);

}  // namespace
