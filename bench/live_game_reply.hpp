// A Live Client Data reply of real size for the benchmarks: ten players with items, runes and
// spells, the active player's abilities (with long descriptions) and stats, and about a hundred
// events of several kinds, indented as the game sends it.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace plinthora::bench {
namespace detail {

using nlohmann::ordered_json;

// Builds a long ability description in the reply's markup: a stats header with i and 3 × i, then
// 110 copies of a 49-character sentence. That is 5,390 characters, so each of the five abilities
// carries over 5 kB of text.
inline std::string description(int i) {
    std::string text = "<mainText><stats><attention>" + std::to_string(i) +
                       "</attention> Ability Power<br><attention>" + std::to_string(i * 3) +
                       "%</attention> Move Speed</stats><br><br><passive>Unique:</passive> ";
    for (int j = 0; j < 110; ++j) text += "Deals bonus magic damage to champions over time. ";
    return text + "</mainText>";
}

// Builds a rune entry whose id is 8000 plus the argument, so rune(100) has id 8100.
inline ordered_json rune(int id) {
    return {{"displayName", "Rune " + std::to_string(id)},
            {"id", 8000 + id},
            {"rawDescription", "perk_tooltip_Rune" + std::to_string(id)},
            {"rawDisplayName", "perk_displayname_Rune" + std::to_string(id)}};
}

// Builds player i of ten. The first five are ORDER and the rest CHAOS. Players 0, 3, 6 and 9 are
// dead (i % 3 == 0), and level is 11 + i % 7, so player 9 is level 13.
inline ordered_json player(int i) {
    ordered_json items = ordered_json::array();
    // Seven item slots, 0 to 6. Only slot 6 can be used, and prices rise by 100 from 1100 to 1700.
    for (int slot = 0; slot < 7; ++slot) {
        items.push_back({{"canUse", slot == 6},
                         {"consumable", false},
                         {"count", 1},
                         {"displayName", "Item " + std::to_string(slot)},
                         {"itemID", 3000 + slot},
                         {"price", 1100 + slot * 100},
                         {"rawDescription", "GeneratedTip_Item_" + std::to_string(3000 + slot)},
                         {"rawDisplayName", "Item_" + std::to_string(3000 + slot) + "_Name"},
                         {"slot", slot}});
    }
    // The five position names are indexed by i % 5, so players 5 to 9 repeat the lanes of players
    // 0 to 4.
    static const char* positions[] = {"TOP", "JUNGLE", "MIDDLE", "BOTTOM", "UTILITY"};
    // The riot id, game name and summoner name all carry this same PlayerN name, with the EUW tag
    // line where one is used.
    const std::string name = "Player" + std::to_string(i);
    return {
        {"championName", "Champion " + std::to_string(i)},
        {"isBot", false},
        {"isDead", i % 3 == 0},
        {"items", items},
        {"level", 11 + i % 7},
        {"position", positions[i % 5]},
        {"rawChampionName", "game_character_displayname_Champion" + std::to_string(i)},
        {"rawSkinName", "game_character_skin_displayname_Champion_" + std::to_string(i)},
        {"respawnTimer", 12.5 + i},
        {"riotId", name + "#EUW"},
        {"riotIdGameName", name},
        {"riotIdTagLine", "EUW"},
        {"runes",
         {{"keystone", rune(i)}, {"primaryRuneTree", rune(100)}, {"secondaryRuneTree", rune(200)}}},
        {"scores",
         {{"assists", i},
          {"creepScore", 100 + i * 10},
          {"deaths", i / 2},
          {"kills", i % 4},
          {"wardScore", 12.25}}},
        {"skinID", i},
        {"skinName", "Skin " + std::to_string(i)},
        {"summonerName", name},
        {"summonerSpells",
         {{"summonerSpellOne",
           {{"displayName", "Flash"},
            {"rawDescription", "GeneratedTip_SummonerSpell_SummonerFlash_Description"},
            {"rawDisplayName", "GeneratedTip_SummonerSpell_SummonerFlash_DisplayName"}}},
          {"summonerSpellTwo",
           {{"displayName", "Ignite"},
            {"rawDescription", "GeneratedTip_SummonerSpell_SummonerDot_Description"},
            {"rawDisplayName", "GeneratedTip_SummonerSpell_SummonerDot_DisplayName"}}}}},
        {"team", i < 5 ? "ORDER" : "CHAOS"}};
}

}  // namespace detail

// The whole reply, as the game sends it.
inline std::string all_game_data_reply() {
    using namespace detail;
    // ordered_json keeps insertion order, so the abilities appear as E, Passive, Q, R, W. Each has
    // its level n from 0 to 4 and description(n * 7), i.e. 0, 7, 14, 21, 28.
    ordered_json abilities = ordered_json::object();
    int n = 0;
    for (const char* key : {"E", "Passive", "Q", "R", "W"}) {
        abilities[key] = {{"abilityLevel", n},
                          {"displayName", std::string("Ability ") + key},
                          {"id", std::string("ChampionAbility") + key},
                          {"rawDescription", description(n * 7)},
                          {"rawDisplayName", std::string("GeneratedTip_Spell_") + key}};
        ++n;
    }
    ordered_json stats = ordered_json::object();
    // Thirty-one champion stats, each set to the same number, so only their count and length weigh
    // on the reading.
    for (const char* key : {"abilityHaste",
                            "abilityPower",
                            "armor",
                            "armorPenetrationFlat",
                            "armorPenetrationPercent",
                            "attackDamage",
                            "attackRange",
                            "attackSpeed",
                            "bonusArmorPenetrationPercent",
                            "bonusMagicPenetrationPercent",
                            "critChance",
                            "critDamage",
                            "currentHealth",
                            "healShieldPower",
                            "healthRegenRate",
                            "lifeSteal",
                            "magicLethality",
                            "magicPenetrationFlat",
                            "magicPenetrationPercent",
                            "magicResist",
                            "maxHealth",
                            "moveSpeed",
                            "omnivamp",
                            "physicalLethality",
                            "physicalVamp",
                            "resourceMax",
                            "resourceRegenRate",
                            "resourceType",
                            "resourceValue",
                            "spellVamp",
                            "tenacity"}) {
        stats[key] = 123.456789;
    }
    // Six general runes, ids 8000 to 8005.
    ordered_json general = ordered_json::array();
    for (int i = 0; i < 6; ++i) general.push_back(rune(i));
    ordered_json events = ordered_json::array();
    // One GameStart event comes first, then 99 more, for a hundred in all.
    events.push_back({{"EventID", 0}, {"EventName", "GameStart"}, {"EventTime", 0.0366}});
    for (int i = 1; i < 100; ++i) {
        // Event i is at 60 + 17.31 × i seconds. The last, i = 99, is at 1773.69, before the game
        // time of 1800.25.
        const double time = 60.0 + i * 17.31;
        // i % 4 picks the kind: 25 each of MinionsSpawning (1, 5, …), TurretKilled (2, 6, …) and
        // DragonKill (3, 7, …), and 24 ChampionKill (4, 8, …, 96).
        switch (i % 4) {
            case 0:
                // Every kill event names the same killer, victim and two assisters, all among the
                // ten players built below.
                events.push_back({{"Assisters", {"Player2", "Player3"}},
                                  {"EventID", i},
                                  {"EventName", "ChampionKill"},
                                  {"EventTime", time},
                                  {"KillerName", "Player1"},
                                  {"VictimName", "Player7"}});
                break;
            case 1:
                events.push_back(
                    {{"EventID", i}, {"EventName", "MinionsSpawning"}, {"EventTime", time}});
                break;
            case 2:
                events.push_back({{"Assisters", ordered_json::array()},
                                  {"EventID", i},
                                  {"EventName", "TurretKilled"},
                                  {"EventTime", time},
                                  {"KillerName", "Minion_T100L1S11N0011"},
                                  {"TurretKilled", "Turret_T2_R_03_A"}});
                break;
            default:
                events.push_back({{"Assisters", {"Player4"}},
                                  {"DragonType", "Fire"},
                                  {"EventID", i},
                                  {"EventName", "DragonKill"},
                                  {"EventTime", time},
                                  {"KillerName", "Player6"},
                                  {"Stolen", "False"}});
        }
    }
    // Ten players, 0 to 9. The active player's names below are those of Player0.
    ordered_json players = ordered_json::array();
    for (int i = 0; i < 10; ++i) players.push_back(player(i));
    ordered_json reply = {
        {"activePlayer",
         {{"abilities", abilities},
          {"championStats", stats},
          {"currentGold", 1234.5},
          {"fullRunes",
           {{"generalRunes", general},
            {"keystone", rune(10)},
            {"primaryRuneTree", rune(100)},
            {"secondaryRuneTree", rune(200)},
            {"statRunes", {{{"id", 5008}, {"rawDescription", "perk_tooltip_StatModAdaptive"}}}}}},
          {"level", 14},
          {"riotId", "Player0#EUW"},
          {"riotIdGameName", "Player0"},
          {"riotIdTagLine", "EUW"},
          {"summonerName", "Player0"},
          {"teamRelativeColors", true}}},
        {"allPlayers", players},
        {"events", {{"Events", events}}},
        {"gameData",
         {{"gameMode", "CLASSIC"},
          {"gameTime", 1800.25},
          {"mapName", "Map11"},
          {"mapNumber", 11},
          {"mapTerrain", "Infernal"}}}};
    // Indented as the game sends it.
    return reply.dump(4);
}

}  // namespace plinthora::bench
