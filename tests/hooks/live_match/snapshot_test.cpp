/*
 * Tests the pure reading side of the live-match hook: picking first blood out of live game events,
 * deciding which role the streamer played in it, matching the streamer under the name shapes the
 * live data uses, the small champion-key, lane, side and game-time helpers, and
 * build_live_snapshot, which combines them on one all-game-data reading. Every test builds riot::
 * structs by hand and checks returned values, so no clients or clocks are involved. The shared
 * ranked_reading gives the streamer in a shape where the player list carries only the bare game
 * name and an empty riot id.
 */
#include "hooks/live_match/snapshot.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace plinthora::hooks::live_match {
namespace {

platform::BuildSettings settings_with_images() {
    platform::BuildSettings settings;
    settings.champion_image_base = "https://img.test";
    return settings;
}
// Built once and shared by every snapshot test, so icon URLs are predictable.
const platform::BuildSettings image_base = settings_with_images();

riot::GameEvent kill(double time, std::string killer, std::string victim,
                     std::vector<std::string> assisters = {}) {
    // Event fields in order: type, time, killer, victim, assisters.
    return {"ChampionKill", time, std::move(killer), std::move(victim), std::move(assisters)};
}

riot::PlayerEntry player(std::string riot_id, std::string summoner_name, std::string champion,
                         std::string raw, std::string position, std::string team) {
    riot::PlayerEntry entry;
    entry.riot_id = std::move(riot_id);
    entry.summoner_name = std::move(summoner_name);
    entry.champion_name = std::move(champion);
    entry.raw_champion_name = std::move(raw);
    entry.position = std::move(position);
    entry.team = std::move(team);
    return entry;
}

// Riot IDs as the live data gives them since the name change: the active player with its tag,
// kill events with the game name alone.
const StreamerNames riot_id_streamer{"All Mute#EUW", "All Mute#EUW", "Rumble"};

// Only events typed exactly ChampionKill count. The earliest time wins, and a later kill with an
// equal time does not replace the one listed first.
TEST(DetectFirstBlood, TakesTheEarliestChampionKillKeepingTiesInListOrder) {
    const std::vector<riot::GameEvent> events{
        {"GameStart", 0.0, "", "", {}},
        {"FirstBrick", 10.0, "Other", "", {}},  // not a kill, whatever its time
        kill(90.5, "Late", "X"),
        kill(70.0, "TieFirst", "Y"),
        kill(70.0, "TieSecond", "Z"),
        kill(80.0, "Middle", "W"),
    };
    const auto first = detect_first_blood(events, riot_id_streamer);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->killer, "TieFirst");
    EXPECT_EQ(first->victim, "Y");
}

TEST(DetectFirstBlood, NoChampionKillIsNoFirstBlood) {
    EXPECT_FALSE(detect_first_blood({}, riot_id_streamer).has_value());
    const std::vector<riot::GameEvent> events{{"GameStart", 0.0, "", "", {}},
                                              {"MinionsSpawning", 65.0, "", "", {}},
                                              {"championkill", 70.0, "All Mute", "B", {}}};
    EXPECT_FALSE(detect_first_blood(events, riot_id_streamer).has_value());
}

TEST(DetectFirstBlood, TimeThatIsNotANumberNeverReplacesNorIsReplaced) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN compares false both ways: a NaN kill listed first is kept over a later 1.0, and a NaN
    // listed after 5.0 never displaces it.
    const auto first_nan =
        detect_first_blood({kill(nan, "A", "B"), kill(1.0, "C", "D")}, riot_id_streamer);
    EXPECT_EQ(first_nan->killer, "A");
    const auto later_nan =
        detect_first_blood({kill(5.0, "A", "B"), kill(nan, "C", "D")}, riot_id_streamer);
    EXPECT_EQ(later_nan->killer, "A");
}

TEST(DetectFirstBlood, RoleOrderIsKillThenAssistThenVictimThenMia) {
    struct Case {
        riot::GameEvent event;
        Outcome expected;
    };
    // The killer role beats the assister role, and the assister role beats the victim role; the
    // second case has the streamer as both victim and assister, which gives Assist.
    const std::vector<Case> cases{
        {kill(1, "All Mute", "B", {"All Mute"}), Outcome::Kill},  // killer and assister: kill
        {kill(1, "A", "All Mute", {"C", "All Mute"}), Outcome::Assist},
        {kill(1, "A", "All Mute", {"C"}), Outcome::Victim},
        {kill(1, "A", "B", {"C", "D"}), Outcome::Mia},
    };
    for (const auto& c : cases) {
        const auto first = detect_first_blood({c.event}, riot_id_streamer);
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(first->outcome, c.expected) << c.event.killer_name << " " << c.event.victim_name;
    }
}

TEST(DetectFirstBlood, KeepsTheEventsNamesAndAssistersAsGiven) {
    // With empty StreamerNames a non-empty killer matches nobody, so the outcome is Mia, and the
    // detail copies killer, victim and assisters untouched.
    const auto first = detect_first_blood({kill(65.2, "A", "B", {"C", "D", "E"})}, {});
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first, (FirstBlood{Outcome::Mia, "A", "B", {"C", "D", "E"}}));
}

TEST(DetectFirstBlood, FindsTheStreamerUnderEveryNameShapeOfRealData) {
    struct Case {
        const char* what;
        StreamerNames streamer;
        std::string killer;
        Outcome expected;
    };
    // StreamerNames holds identity, summoner name and champion. A name matches on being equal to
    // either of the first two as written, to their game name before the last '#', or to a
    // non-empty champion. Comparison is exact, so case and blanks count.
    const std::vector<Case> cases{
        {"Riot ID with tag, event with the game name",
         {"All Mute#EUW", "All Mute#EUW", ""},
         "All Mute",
         Outcome::Kill},
        {"the identity itself", {"All Mute#EUW", "", ""}, "All Mute#EUW", Outcome::Kill},
        {"summoner name with tag, identity without",
         {"All Mute", "All Mute#EUW", ""},
         "All Mute",
         Outcome::Kill},
        {"the summoner name as written",
         {"All Mute#EUW", "Old Name", ""},
         "Old Name",
         Outcome::Kill},
        {"game name of the summoner name",
         {"New#1", "Old Name#EUW", ""},
         "Old Name",
         Outcome::Kill},
        {"game name ending in a blank", {"Dusk #NA1", "Dusk #NA1", ""}, "Dusk ", Outcome::Kill},
        {"the blank is kept, not trimmed", {"Dusk #NA1", "Dusk #NA1", ""}, "Dusk", Outcome::Mia},
        {"case counts", {"All Mute#EUW", "All Mute#EUW", ""}, "all mute", Outcome::Mia},
        {"the tag alone is not a name", {"All Mute#EUW", "All Mute#EUW", ""}, "EUW", Outcome::Mia},
        {"a '#' inside the game name: the last one splits",
         {"A#B#C", "", ""},
         "A#B",
         Outcome::Kill},
        {"streamer mode: the champion's name",
         {"All Mute#EUW", "All Mute#EUW", "Rumble"},
         "Rumble",
         Outcome::Kill},
        {"streamer mode off: another champion",
         {"All Mute#EUW", "All Mute#EUW", "Rumble"},
         "Ahri",
         Outcome::Mia},
        {"no champion known: an empty killer is nobody",
         {"All Mute#EUW", "", ""},
         "",
         Outcome::Mia},
        {"a turret kills",
         {"All Mute#EUW", "All Mute#EUW", "Rumble"},
         "Turret_TOrder_L0_P3_3795288474_0",
         Outcome::Mia},
    };
    for (const auto& c : cases) {
        const auto first = detect_first_blood({kill(100, c.killer, "Victim")}, c.streamer);
        ASSERT_TRUE(first.has_value()) << c.what;
        EXPECT_EQ(first->outcome, c.expected) << c.what;
    }
}

// A turret killer matches no streamer name, so only the victim role applies, and its assister list
// stays empty.
TEST(DetectFirstBlood, TurretKillsTheStreamerWithoutAssisters) {
    const auto first = detect_first_blood(
        {kill(412.7, "Turret_TOrder_L0_P3_3795288474_0", "All Mute")}, riot_id_streamer);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first,
              (FirstBlood{Outcome::Victim, "Turret_TOrder_L0_P3_3795288474_0", "All Mute", {}}));
}

TEST(DetectFirstBlood, StreamerModeNamesChampionsInEveryRole) {
    // With streamer mode on every name in the events is a champion's.
    const StreamerNames streamer{"All Mute#EUW", "All Mute#EUW", "Rumble"};
    // In streamer mode the champion name alone identifies the streamer as assister or victim.
    EXPECT_EQ(detect_first_blood({kill(1, "Ahri", "Garen", {"Rumble"})}, streamer)->outcome,
              Outcome::Assist);
    EXPECT_EQ(detect_first_blood({kill(1, "Ahri", "Rumble", {"Lux"})}, streamer)->outcome,
              Outcome::Victim);
}

TEST(MatchesStreamer, EmptyNamesMatchOnlyAnEmptyIdentity) {
    // An empty name matches only when the second argument, the identity, is itself empty. An empty
    // third argument does not count, nor does an identity whose part before '#' is empty.
    EXPECT_TRUE(matches_streamer("", "", ""));
    EXPECT_TRUE(matches_streamer("", "", "Someone"));
    EXPECT_FALSE(matches_streamer("", "All Mute#EUW", ""));
    EXPECT_FALSE(matches_streamer("", "#EUW", ""));  // an empty game-name part names nobody
    // The third argument also matches by its game name: "Someone#1" gives "Someone".
    EXPECT_TRUE(matches_streamer("Someone", "", "Someone#1"));
}

TEST(SnapshotHelpers, ChampionKeyLaneAndSide) {
    // The key is what follows the last underscore: the whole string when there is none, and empty
    // after a trailing underscore.
    EXPECT_EQ(champion_key_from_raw("a_b_c"), "c");
    EXPECT_EQ(champion_key_from_raw("abc"), "abc");
    EXPECT_EQ(champion_key_from_raw(""), "");
    EXPECT_EQ(champion_key_from_raw("game_character_displayname_MissFortune"), "MissFortune");
    EXPECT_EQ(champion_key_from_raw("trailing_"), "");

    // parse_lane takes only the exact upper-case position words.
    EXPECT_EQ(parse_lane("TOP"), Lane::Top);
    EXPECT_EQ(parse_lane("JUNGLE"), Lane::Jungle);
    EXPECT_EQ(parse_lane("MIDDLE"), Lane::Mid);
    EXPECT_EQ(parse_lane("BOTTOM"), Lane::Bot);
    EXPECT_EQ(parse_lane("UTILITY"), Lane::Support);
    EXPECT_EQ(parse_lane("utility"), Lane::Unknown);
    EXPECT_EQ(parse_lane("MID"), Lane::Unknown);
    EXPECT_EQ(parse_lane(""), Lane::Unknown);
    // lane_from_position upper-cases first but does not trim, so a leading blank gives Unknown.
    EXPECT_EQ(lane_from_position("utility"), Lane::Support);
    EXPECT_EQ(lane_from_position("Bottom"), Lane::Bot);
    EXPECT_EQ(lane_from_position(" TOP"), Lane::Unknown);

    // Only the exact upper-case "CHAOS" is red.
    EXPECT_TRUE(is_red_team("CHAOS"));
    EXPECT_FALSE(is_red_team("chaos"));
    EXPECT_FALSE(is_red_team("ORDER"));
    EXPECT_FALSE(is_red_team(""));
}

TEST(SnapshotHelpers, GameTimeIsTruncatedAndSaturated) {
    // Seconds truncate toward zero. Negatives, NaN and -inf give 0, and anything past the uint32
    // maximum saturates at 4294967295.
    EXPECT_EQ(whole_game_seconds(29.9), 29u);
    EXPECT_EQ(whole_game_seconds(30.0), 30u);
    EXPECT_EQ(whole_game_seconds(0.0), 0u);
    EXPECT_EQ(whole_game_seconds(-5.0), 0u);
    EXPECT_EQ(whole_game_seconds(std::nan("")), 0u);
    EXPECT_EQ(whole_game_seconds(-std::numeric_limits<double>::infinity()), 0u);
    EXPECT_EQ(whole_game_seconds(1e12), 4294967295u);
    EXPECT_EQ(whole_game_seconds(4294967295.5), 4294967295u);
    EXPECT_EQ(whole_game_seconds(4294967294.9), 4294967294u);
}

riot::AllGameData ranked_reading() {
    riot::AllGameData data;
    // The active player is given as riot id, then summoner name.
    data.active_player = {"All Mute#EUW", "All Mute#EUW"};
    data.all_players = {
        player("Other#1", "Other#1", "Ahri", "game_character_displayname_Ahri", "MIDDLE", "ORDER"),
        // the transition shape: the player list carries the game name alone
        player("", "All Mute", "Rumble", "game_character_displayname_Rumble", "utility", "CHAOS"),
        player("Third#2", "Third#2", "Lux", "game_character_displayname_Lux", "UTILITY", "CHAOS"),
    };
    // Only the streamer's entry gets a level and scores (kills, deaths, assists), so the roster
    // check can tell it from the others.
    data.all_players[1].level = 7;
    data.all_players[1].scores = {3, 1, 4};
    // 125.75 truncates to the 125 seconds checked below.
    data.game_data.game_time = 125.75;
    return data;
}

// The active riot id's game name "All Mute" finds the player whose summoner name is that bare name
// and whose riot id is empty.
TEST(BuildLiveSnapshot, FindsTheStreamerByTheGameNameOfTheRiotId) {
    const auto snapshot = build_live_snapshot(ranked_reading(), image_base);
    EXPECT_EQ(snapshot.identity, "All Mute#EUW");
    EXPECT_EQ(snapshot.champion_name, "Rumble");
    // The icon URL is the image base, then /latest/champion/, the key from the raw champion name,
    // then /square.
    EXPECT_EQ(snapshot.champion_icon_url, "https://img.test/latest/champion/Rumble/square");
    EXPECT_EQ(snapshot.lane, Lane::Support);  // the own lane is upper-cased first
    EXPECT_EQ(snapshot.team, Team::Red);
    EXPECT_EQ(snapshot.game_time, 125u);
    EXPECT_FALSE(snapshot.first_blood.has_value());

    ASSERT_EQ(snapshot.roster.size(), 3u);
    EXPECT_EQ(snapshot.roster[0],
              (RosterEntry{"Other#1", "Ahri", Team::Blue, Lane::Mid, 0, 0, 0, 0, false}));
    // the riot id falls back to the summoner name; the roster lane is not upper-cased
    EXPECT_EQ(snapshot.roster[1],
              (RosterEntry{"All Mute", "Rumble", Team::Red, Lane::Unknown, 7, 3, 1, 4, true}));
    EXPECT_FALSE(snapshot.roster[2].is_streamer);
}

// An exact identity match wins even though a player matching only by game name is listed first.
TEST(BuildLiveSnapshot, APlayerCarryingTheIdentityWinsOverOneSharingItsGameName) {
    riot::AllGameData data;
    data.active_player = {"Bob#EUW", "Bob#EUW"};
    data.all_players = {
        // another Bob, listed first, whose summoner name is the bare game name
        player("Bob#NA1", "Bob", "Ahri", "game_character_displayname_Ahri", "MIDDLE", "ORDER"),
        player("Bob#EUW", "Bob", "Rumble", "game_character_displayname_Rumble", "TOP", "CHAOS"),
    };
    // A kill by the other Bob's champion, used to show it is not taken as the streamer's.
    data.events.events = {kill(100, "Ahri", "Lux")};
    const auto snapshot = build_live_snapshot(data, image_base);
    EXPECT_EQ(snapshot.champion_name, "Rumble");
    EXPECT_EQ(snapshot.lane, Lane::Top);
    EXPECT_EQ(snapshot.team, Team::Red);
    ASSERT_EQ(snapshot.roster.size(), 2u);
    EXPECT_FALSE(snapshot.roster[0].is_streamer);
    EXPECT_TRUE(snapshot.roster[1].is_streamer);
    // the other Bob's champion does not stand for the streamer in streamer mode
    EXPECT_EQ(snapshot.first_blood->outcome, Outcome::Mia);
}

TEST(BuildLiveSnapshot, EmptyRiotIdMakesTheSummonerNameTheIdentity) {
    auto data = ranked_reading();
    // With an empty riot id, the summoner name becomes the identity and matches the entry whose
    // riot id is "Third#2".
    data.active_player = {"", "Third#2"};
    const auto snapshot = build_live_snapshot(data, image_base);
    EXPECT_EQ(snapshot.identity, "Third#2");
    EXPECT_EQ(snapshot.champion_name, "Lux");
    EXPECT_EQ(snapshot.lane, Lane::Support);
    EXPECT_TRUE(snapshot.roster[2].is_streamer);
    EXPECT_FALSE(snapshot.roster[1].is_streamer);
}

TEST(BuildLiveSnapshot, NoPlayerFoundLeavesTheStreamerFieldsEmpty) {
    auto data = ranked_reading();
    // A kill by Rumble, the champion that would be the streamer's if the own player were found.
    data.active_player = {"Stranger#9", "Stranger#9"};
    data.events.events = {kill(80, "Rumble", "Ahri")};
    const auto snapshot = build_live_snapshot(data, image_base);
    EXPECT_EQ(snapshot.champion_name, "");
    EXPECT_EQ(snapshot.champion_icon_url, "");
    EXPECT_EQ(snapshot.lane, Lane::Unknown);
    EXPECT_EQ(snapshot.team, Team::Unknown);
    ASSERT_EQ(snapshot.roster.size(), 3u);
    for (const auto& entry : snapshot.roster) EXPECT_FALSE(entry.is_streamer);
    // without the own player no champion stands for the streamer
    EXPECT_EQ(snapshot.first_blood->outcome, Outcome::Mia);
}

TEST(BuildLiveSnapshot, BothActiveNamesEmptyMatchThePlayerWithAnEmptyName) {
    auto data = ranked_reading();
    // The empty identity matches the entry whose riot id is empty, following matches_streamer's
    // empty rule, and not the one listed first.
    data.active_player = {"", ""};
    const auto snapshot = build_live_snapshot(data, image_base);
    EXPECT_EQ(snapshot.identity, "");
    EXPECT_EQ(snapshot.champion_name, "Rumble");  // its riotId is empty
    EXPECT_TRUE(snapshot.roster[1].is_streamer);
    EXPECT_FALSE(snapshot.roster[0].is_streamer);
}

TEST(BuildLiveSnapshot, StreamerModeFirstBloodIsFoundByTheOwnChampion) {
    auto data = ranked_reading();
    // GameStart is skipped, the streamer's champion among the assisters gives Assist, and 190.2
    // truncates to 190.
    data.events.events = {{"GameStart", 0, "", "", {}}, kill(190.2, "Ahri", "Lux", {"Rumble"})};
    const auto snapshot = build_live_snapshot(data, image_base);
    ASSERT_TRUE(snapshot.first_blood.has_value());
    EXPECT_EQ(*snapshot.first_blood, (FirstBlood{Outcome::Assist, "Ahri", "Lux", {"Rumble"}}));
    EXPECT_EQ(snapshot.first_blood_time, 190u);
}

TEST(BuildLiveSnapshot, FirstBloodTimeIsThatOfTheChosenKillInWholeSeconds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::vector<riot::GameEvent> events;
        std::uint32_t time;
    };
    // Each case gives the chosen kill's time, truncated: 95.0 wins over 95.9 though listed second;
    // the FirstBrick at 3.0 is no kill, so 700.5 gives 700; a leading NaN kill is chosen and its
    // time becomes 0; a negative time gives 0; no kill at all also gives 0.
    const Case cases[] = {
        {{kill(95.9, "Ahri", "Lux"), kill(95.0, "Lux", "Ahri")}, 95},
        {{{"FirstBrick", 3.0, "Ahri", "", {}}, kill(700.5, "Ahri", "Lux")}, 700},
        {{kill(nan, "Ahri", "Lux"), kill(20.0, "Lux", "Ahri")}, 0},
        {{kill(-4.0, "Ahri", "Lux")}, 0},
        {{{"GameStart", 0.0, "", "", {}}}, 0},
    };
    for (const auto& c : cases) {
        auto data = ranked_reading();
        data.events.events = c.events;
        EXPECT_EQ(build_live_snapshot(data, image_base).first_blood_time, c.time);
    }
}

TEST(BuildLiveSnapshot, EmptyReadingIsAnEmptySnapshot) {
    const auto snapshot = build_live_snapshot({}, image_base);
    // A default reading equals a default snapshot in every field, roster included.
    EXPECT_EQ(snapshot, LiveSnapshot{});
}

}  // namespace
}  // namespace plinthora::hooks::live_match
