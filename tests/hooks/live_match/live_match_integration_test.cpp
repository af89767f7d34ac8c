// The round engine over whole games: the real task on virtual time against the loopback League
// client, live game, backend (which checks every signature) and Twitch chat, asserting the round
// events, the chat lines and the shown values pass by pass.
#include "desktop_app/dashboard/live_match/page.hpp"
#include "desktop_app/dashboard/live_match/props.hpp"
#include "hooks/live_match/scenario.hpp"
#include "html/query.hpp"

#include <gtest/gtest.h>

namespace plinthora::hooks::live_match::scenario {
namespace {

using Strings = std::vector<std::string>;

// The chat texts sent when a round opens and when it locks, as the scenario defines them; chat()
// is compared against these.
const std::string open_text(open_line);
const std::string locked_text(locked_line);
// The icon URL a live pass shows for Rumble; in champion select the icon is built from the
// champion number instead.
const std::string rumble_icon = "https://img.test/latest/champion/Rumble/square";

// What the page shows from the League client alone, with the last champion's name kept.
Shown client_side(MatchStage stage, LobbyStep lobby = LobbyStep::None,
                  std::string identity = streamer_riot_id, std::string champion_name = "") {
    // Fields not set here keep Shown's defaults, so a comparison also checks that no live value,
    // such as the clock, countdown or outcome, leaked into a client-only pass.
    Shown s;
    s.stage = stage;
    s.lobby_step = lobby;
    s.identity = std::move(identity);
    s.champion_name = std::move(champion_name);
    return s;
}

// The backend's built-in reply to every round event.
const ebs_client::ResolveSummary twelve_five{12, 5};

// What a live pass shows for the streamer's Rumble.
Shown in_game(MatchStage stage, std::string clock, std::string countdown,
              std::optional<Outcome> outcome = std::nullopt) {
    // Fixed to the streamer's champion in ranked_game: Rumble, initials RU, top lane, red team.
    Shown s = client_side(stage, LobbyStep::None, streamer_riot_id, "Rumble");
    s.champion_initials = "RU";
    s.champion_icon_url = rumble_icon;
    s.lane = Lane::Top;
    s.team = Team::Red;
    s.game_clock = std::move(clock);
    s.countdown = std::move(countdown);
    s.outcome = outcome;
    return s;
}

// What a live pass after the first kill shows: its time, and the backend's reply once it came.
Shown resolved(std::string clock, std::string countdown, Outcome outcome,
               std::string first_blood_clock,
               std::optional<ebs_client::ResolveSummary> summary = std::nullopt) {
    // Stage Resolved with the outcome set; the summary stays empty until the backend has answered
    // the first_blood event.
    Shown s = in_game(MatchStage::Resolved, std::move(clock), std::move(countdown), outcome);
    s.first_blood_clock = std::move(first_blood_clock);
    s.resolve_summary = summary;
    return s;
}

// Scenario fixture over the real round task: league_, live_, backend_ and clock_ are loopback
// fakes, and each next_pass moves virtual time by one pause.
class RoundScenario : public LiveMatchScenario {
protected:
    void enter_champ_select() {
        league_.set_phase("ChampSelect");
        // The first argument is the streamer's own cell: cell 2 holds champion 68 on top, which is
        // why the champion select pass shows icon 68 and Lane::Top.
        league_.set_champ_select(
            fakes::champ_select_json(2, {{1, 64, "jungle"}, {2, 68, "top"}, {3, 0, "middle"}}));
    }
    void end_live_data(const char* phase = "EndOfGame") {
        // A 404 with an empty body makes the live data read as gone, and the phase moves on in the
        // same step, so both sources agree the game ended.
        live_.set_reply({404, ""});
        league_.set_phase(phase);
    }
    // The shown values after a game, with the client back in a phase of its own: the last
    // champion's name and countdown stay.
    Shown after_game(std::string countdown) {
        // The stage falls back to ClientDetected, yet the champion name and the countdown last
        // shown stay on the page.
        Shown s =
            client_side(MatchStage::ClientDetected, LobbyStep::None, streamer_riot_id, "Rumble");
        s.countdown = std::move(countdown);
        return s;
    }
};

TEST_F(RoundScenario, FullRankedGameWithoutDelay) {
    start();  // the lobby
    EXPECT_EQ(shown_now(), client_side(MatchStage::ClientDetected, LobbyStep::Lobby));
    EXPECT_EQ(events(), Strings{});

    enter_champ_select();
    next_pass();
    // The round's id comes from the clock of the pass that opened it, one pause after start, not
    // from start itself.
    const std::string game_id = game_id_at(start_ms + 2000);
    EXPECT_EQ(events(), Strings{match_start(game_id)});
    // Opened in champion select, the start event carries an empty roster; the players follow later
    // in a roster_update.
    EXPECT_EQ(events()[0], R"({"kind":"match_start","game_id":")" + game_id + R"(","roster":[]})");
    EXPECT_EQ(chat(), Strings{open_text});
    // the lobby step is left as the last phase pass wrote it
    Shown champ_select = client_side(MatchStage::ChampSelect, LobbyStep::Lobby);
    champ_select.champion_icon_url = "https://img.test/latest/champion/68/square";
    champ_select.lane = Lane::Top;
    EXPECT_EQ(shown_now(), champ_select);

    league_.set_phase("InProgress");
    next_pass();
    // InProgress without live data shows Loading and drops the champion select icon and lane.
    EXPECT_EQ(shown_now(), client_side(MatchStage::Loading));
    EXPECT_EQ(events().size(), 1u);

    live_.set_game(ranked_game(5.4));
    next_pass();
    const auto roster = roster_of(ranked_players());
    EXPECT_EQ(events(), (Strings{match_start(game_id), roster_update(roster)}));
    // At 5.4 s the clock shows 0:05 and the countdown 0:25, that is 30 minus the whole seconds
    // shown; the first live reading sends the roster.
    EXPECT_EQ(shown_now(), in_game(MatchStage::Live, "0:05", "0:25"));

    live_.set_game(ranked_game(29.9));
    next_pass();
    // 29.9 s is still short of 30 s, so no lock goes out yet.
    EXPECT_EQ(shown_now(), in_game(MatchStage::Live, "0:29", "0:01"));
    EXPECT_EQ(events().size(), 2u);
    EXPECT_EQ(chat().size(), 1u);

    live_.set_game(ranked_game(30.0));
    next_pass();
    // At exactly 30.0 s the stage turns Locked, and the lock event and its chat line are sent in
    // the same pass.
    EXPECT_EQ(shown_now(), in_game(MatchStage::Locked, "0:30", "0:00"));
    EXPECT_EQ(events(), (Strings{match_start(game_id), roster_update(roster), lock()}));
    EXPECT_EQ(chat(), (Strings{open_text, locked_text}));

    live_.set_game(ranked_game(80.0, {minions()}));
    next_pass();
    EXPECT_EQ(shown_now(), in_game(MatchStage::Locked, "1:20", "0:00"));
    // minions() adds an event that is not a champion kill, so the round stays Locked.
    EXPECT_EQ(events().size(), 3u);

    live_.set_game(ranked_game(95.0, {minions(), streamer_first_blood(93.2)}));
    next_pass();
    // The kill at 93.2 s shows as 1:33, and the backend's reply to the first_blood event fills the
    // summary.
    EXPECT_EQ(shown_now(), resolved("1:35", "0:00", Outcome::Kill, "1:33", twelve_five));
    EXPECT_EQ(events(), (Strings{match_start(game_id), roster_update(roster), lock(),
                                 first_blood(streamer_first_blood_detail())}));
    EXPECT_EQ(chat(), (Strings{open_text, locked_text, result_line(Outcome::Kill)}));

    // Later kills change nothing that was sent.
    live_.set_game(ranked_game(
        140.0, {minions(), streamer_first_blood(93.2), champion_kill(120, "Ahri", "All Mute")}));
    next_pass();
    EXPECT_EQ(shown_now(), resolved("2:20", "0:00", Outcome::Kill, "1:33", twelve_five));
    EXPECT_EQ(events().size(), 4u);

    end_live_data();
    next_pass();
    EXPECT_EQ(events(), (Strings{match_start(game_id), roster_update(roster), lock(),
                                 first_blood(streamer_first_blood_detail()), game_end(game_id)}));
    EXPECT_EQ(shown_now(), after_game("0:00"));

    // Passes after the game send no further event or chat line.
    for (int i = 0; i < 3; ++i) next_pass();
    EXPECT_EQ(events().size(), 5u);
    EXPECT_EQ(chat().size(), 3u);
    EXPECT_EQ(shown_now(), after_game("0:00"));
    // one pairing for the whole game
    EXPECT_EQ(backend_.requests_to("/v1/pair").size(), 1u);
}

TEST_F(RoundScenario, OneMinuteDelayIsReadWhenEachStepIsScheduled) {
    set_delay_minutes(1);
    live_.set_game(ranked_game(20.0));
    // The round's id is the clock to the nanosecond.
    clock_.set_now_ns(start_ms * 1'000'000 + 123'456);
    start();  // opens mid-game
    // new_game_id takes nanoseconds, so the part of the clock below a millisecond goes into the
    // id; opened mid-game, the start carries the roster and no roster_update follows.
    const std::string game_id = new_game_id(start_ms * 1'000'000 + 123'456);
    live_.set_game(ranked_game(31.0));
    next_pass();  // the lock is due 60 s from now
    // The lock is due 60 000 ms after this pass, by the delay read at this moment.
    const std::int64_t lock_scheduled = clock_.now_ms();
    EXPECT_EQ(shown_now(), in_game(MatchStage::Locked, "0:31", "0:00"));

    // A delay changed afterwards does not move the waiting lock, but counts for what is
    // scheduled later: the first blood now goes out at once, before the lock.
    set_delay_minutes(0);
    live_.set_game(ranked_game(35.0, {streamer_first_blood(34.0)}));
    next_pass();
    EXPECT_EQ(events(), (Strings{match_start(game_id, roster_of(ranked_players())),
                                 first_blood(streamer_first_blood_detail())}));
    EXPECT_EQ(chat(), (Strings{open_text, result_line(Outcome::Kill)}));

    // Runs every pass that still ends before the due time; the lock must wait through all of them.
    while (clock_.now_ms() + pass_pause_ms < lock_scheduled + 60'000) {
        next_pass();
        ASSERT_EQ(events().size(), 2u) << "lock sent early at " << clock_.now_ms();
    }
    // This pass lands exactly on lock_scheduled + 60 000 and sends the lock, after the first blood
    // that was scheduled later with no delay.
    next_pass();
    EXPECT_EQ(clock_.now_ms(), lock_scheduled + 60'000);
    EXPECT_EQ(events().size(), 3u);
    EXPECT_EQ(events().back(), lock());
    EXPECT_EQ(chat().back(), locked_text);
    EXPECT_EQ(shown_now(), resolved("0:35", "0:00", Outcome::Kill, "0:34", twelve_five));
}

TEST_F(RoundScenario, TenMinuteDelaySendsEachOnTheFirstPassThatLongAfter) {
    set_delay_minutes(10);
    enter_champ_select();
    start();
    live_.set_game(ranked_game(30.2));
    next_pass();  // the lock is scheduled
    // Ten minutes, 600 000 ms, after the pass that saw 30.2 s.
    const std::int64_t lock_at = clock_.now_ms() + 600'000;
    live_.set_game(ranked_game(45.0, {streamer_first_blood(44.0)}));
    next_pass();  // the first blood is scheduled; the page shows it at once
    const std::int64_t first_blood_at = clock_.now_ms() + 600'000;
    // The page shows the kill at once; only the sending waits, so there is no summary yet.
    EXPECT_EQ(shown_now(), resolved("0:45", "0:00", Outcome::Kill, "0:44"));
    EXPECT_EQ(events().size(), 2u);  // match_start, roster_update

    // A long pass (a slow backend) lands just short of the lock; then the usual pauses.
    next_pass(lock_at - 2 * pass_pause_ms - clock_.now_ms());
    EXPECT_EQ(events().size(), 2u);
    next_pass();
    EXPECT_EQ(clock_.now_ms(), lock_at - pass_pause_ms);
    EXPECT_EQ(events().size(), 2u);
    next_pass();
    EXPECT_EQ(clock_.now_ms(), lock_at);
    EXPECT_EQ(events().back(), lock());
    EXPECT_EQ(events().size(), 3u);
    // The first blood was scheduled one pass after the lock, so it is due one pause later and goes
    // out on the next pass, keeping the lock first.
    ASSERT_EQ(first_blood_at, lock_at + pass_pause_ms);
    next_pass();
    EXPECT_EQ(events().back(), first_blood(streamer_first_blood_detail()));
    EXPECT_EQ(chat(), (Strings{open_text, locked_text, result_line(Outcome::Kill)}));
}

TEST_F(RoundScenario, LiveDataLostWhileTheFirstBloodWaitsSendsItAtOnce) {
    set_delay_minutes(10);
    enter_champ_select();
    start();
    const std::string game_id = game_id_at(start_ms);
    // A kill before 0:30: the stage turns Resolved while the countdown keeps running.
    live_.set_game(ranked_game(25.0, {streamer_first_blood(21.5)}));
    next_pass();
    // At 25.0 s the countdown is 30 - 25 = 0:05, and the kill at 21.5 s shows as 0:21.
    EXPECT_EQ(shown_now(), resolved("0:25", "0:05", Outcome::Kill, "0:21"));
    EXPECT_EQ(events().size(), 2u);

    end_live_data();
    next_pass();
    // Losing the live data sends the waiting first blood at once, then game_end; the game never
    // reached 30 s, so no lock and no locked chat line ever appear.
    EXPECT_EQ(events(), (Strings{match_start(game_id), roster_update(roster_of(ranked_players())),
                                 first_blood(streamer_first_blood_detail()), game_end(game_id)}));
    EXPECT_EQ(chat(), (Strings{open_text, result_line(Outcome::Kill)}));
    // The countdown stays at 0:05, its last live value.
    EXPECT_EQ(shown_now(), after_game("0:05"));
}

TEST_F(RoundScenario, LiveDataLostWhileTheLockWaitsNeverSendsIt) {
    set_delay_minutes(1);
    live_.set_game(ranked_game(40.0));
    start();
    const std::string game_id = game_id_at(start_ms);
    // Started at 40 s with a one-minute delay: the lock is waiting, so only the start has gone
    // out.
    EXPECT_EQ(events(), Strings{match_start(game_id, roster_of(ranked_players()))});

    end_live_data();
    next_pass();
    EXPECT_EQ(events(),
              (Strings{match_start(game_id, roster_of(ranked_players())), game_end(game_id)}));
    // The passes run well beyond the minute, yet the lock of the ended round stays unsent and no
    // locked chat line appears.
    for (int i = 0; i < 35; ++i) next_pass();  // well past the lock's time
    EXPECT_EQ(events().size(), 2u);
    EXPECT_EQ(chat(), Strings{open_text});
}

TEST_F(RoundScenario, StartingMidGameAfterTheFirstKillSendsEveryStepInTheFirstPass) {
    live_.set_game(ranked_game(312.0, {minions(), streamer_first_blood(190.0)}));
    start();
    const std::string game_id = game_id_at(start_ms);
    // Without a delay, a game already past 30 s with a first kill sends start, lock and first
    // blood in the opening pass; 312 s shows as 5:12 and the kill at 190 s as 3:10.
    EXPECT_EQ(events(), (Strings{match_start(game_id, roster_of(ranked_players())), lock(),
                                 first_blood(streamer_first_blood_detail())}));
    EXPECT_EQ(chat(), (Strings{open_text, locked_text, result_line(Outcome::Kill)}));
    EXPECT_EQ(shown_now(), resolved("5:12", "0:00", Outcome::Kill, "3:10", twelve_five));
    next_pass();
    EXPECT_EQ(events().size(), 3u);
}

TEST_F(RoundScenario, ARoundSendsItsOneRosterEvenWhenTheFirstReadingHasNoPlayers) {
    // The same ranked game with its player list emptied.
    auto without_players = [](double time) {
        fakes::LiveGame game = ranked_game(time);
        game.players.clear();
        return game;
    };

    // Opened at champion select: the roster update goes out empty, and never again.
    enter_champ_select();
    start();
    const std::string first_id = game_id_at(start_ms);
    live_.set_game(without_players(3.0));
    next_pass();
    live_.set_game(ranked_game(8.0));
    next_pass();
    // The roster_update goes out once, empty, and the full list read a pass later is not sent.
    EXPECT_EQ(events(), (Strings{match_start(first_id), roster_update({})}));

    // Opened mid-game: the start carries no players, and no update follows.
    end_live_data();
    next_pass();
    live_.set_game(without_players(12.0));
    next_pass();
    // The second round opens on the pass that saw the live data without players, so its id comes
    // from that pass's clock.
    const std::string second_id = game_id_at(clock_.now_ms());
    live_.set_game(ranked_game(16.0));
    next_pass();
    EXPECT_EQ(events(), (Strings{match_start(first_id), roster_update({}), game_end(first_id),
                                 match_start(second_id)}));
    // Opened mid-game without players, the start carries an empty roster and the later full list
    // is never sent.
    EXPECT_EQ(events()[3],
              R"({"kind":"match_start","game_id":")" + second_id + R"(","roster":[]})");
}

TEST_F(RoundScenario, NotRankedGameShowsNotRankedAndSendsNothing) {
    // A session built from these arguments is judged not ranked; the next test shows that both
    // arguments take part.
    league_.set_gameflow_session(fakes::gameflow_session_json(440, 12));
    enter_champ_select();
    start();
    EXPECT_EQ(shown_now().stage, MatchStage::ChampSelect);
    live_.set_game(ranked_game(10.0));
    next_pass();
    // A not-ranked game shows its clock but keeps the countdown at 0:30.
    EXPECT_EQ(shown_now(), in_game(MatchStage::NotRanked, "0:10", "0:30"));
    // Even when the League client turns ranked, a game found not ranked stays so.
    league_.set_gameflow_session(fakes::gameflow_session_json(420, 11));
    live_.set_game(ranked_game(200.0, {streamer_first_blood(150.0)}));
    next_pass();
    // The not-ranked verdict holds for the whole game: no outcome even after a first kill, and the
    // backend never sees a request.
    EXPECT_EQ(shown_now().stage, MatchStage::NotRanked);
    EXPECT_EQ(shown_now().outcome, std::nullopt);
    EXPECT_EQ(shown_now().countdown, "0:30");
    end_live_data();
    next_pass();
    EXPECT_EQ(events(), Strings{});
    EXPECT_EQ(chat(), Strings{});
    EXPECT_TRUE(backend_.requests().empty());
}

TEST_F(RoundScenario, RankedCheckRunsAgainEachChampSelectPassUntilItSucceeds) {
    league_.set_gameflow_session(fakes::gameflow_session_json(420, 12));
    enter_champ_select();
    start();
    // The first champion select pass checks again and still opens nothing.
    next_pass();
    EXPECT_EQ(events(), Strings{});
    league_.set_gameflow_session(fakes::gameflow_session_json(420, 11));
    next_pass();
    // Once the check passes, the round opens with the id from that pass's clock, two pauses after
    // start.
    EXPECT_EQ(events(), Strings{match_start(game_id_at(start_ms + 2 * pass_pause_ms))});
}

TEST_F(RoundScenario, DodgeEndsTheRoundAndTheNextChampSelectOpensANewOne) {
    enter_champ_select();
    start();
    const std::string first_id = game_id_at(start_ms);
    league_.set_phase("Lobby");
    next_pass();
    // Going back to Lobby during champion select ends the round with game_end.
    EXPECT_EQ(events(), (Strings{match_start(first_id), game_end(first_id)}));
    EXPECT_EQ(shown_now(), client_side(MatchStage::ClientDetected, LobbyStep::Lobby));
    league_.set_phase("Matchmaking");
    next_pass();
    EXPECT_EQ(shown_now().lobby_step, LobbyStep::Matchmaking);
    league_.set_phase("ReadyCheck");
    next_pass();
    EXPECT_EQ(shown_now().lobby_step, LobbyStep::ReadyCheck);

    enter_champ_select();
    next_pass();
    // Four pauses after start, the new round gets an id of its own, and the open chat line goes
    // out again.
    const std::string second_id = game_id_at(start_ms + 4 * pass_pause_ms);
    ASSERT_NE(second_id, first_id);
    EXPECT_EQ(events(),
              (Strings{match_start(first_id), game_end(first_id), match_start(second_id)}));
    EXPECT_EQ(chat(), (Strings{open_text, open_text}));

    // The client goes away at champion select: the round ends and nobody is known.
    league_.remove_lockfile();
    next_pass();
    EXPECT_EQ(events().back(), game_end(second_id));
    EXPECT_EQ(events().size(), 4u);
    // Without the lockfile the stage is OpenLeague with no identity, yet the lobby step still
    // shows ReadyCheck, the last one written.
    EXPECT_EQ(shown_now(), client_side(MatchStage::OpenLeague, LobbyStep::ReadyCheck, ""));
}

TEST_F(RoundScenario, ChampSelectWithoutTheOwnCellShowsChampSelectAndOpensNoRound) {
    league_.set_phase("ChampSelect");
    // The session lists the team but not the streamer's own cell, then cannot be read at all.
    league_.set_champ_select(fakes::champ_select_json(7, {{1, 64, "jungle"}, {2, 68, "top"}}));
    start();
    EXPECT_EQ(shown_now(), client_side(MatchStage::ChampSelect));
    league_.set_champ_select("{");
    next_pass();
    EXPECT_EQ(shown_now(), client_side(MatchStage::ChampSelect));
    EXPECT_EQ(events(), Strings{});
    // With no own cell the ranked check is never reached, so the gameflow session is not even
    // requested.
    EXPECT_EQ(league_.request_count("/lol-gameflow/v1/session"), 0u);  // no ranked check
    EXPECT_EQ(chat(), Strings{});

    // The own cell before a champion is picked: no icon, the lane from the assigned position.
    league_.set_champ_select(fakes::champ_select_json(3, {{2, 68, "top"}, {3, 0, "middle"}}));
    // Champion 0 in the own cell means none is picked: no icon is shown, and "middle" gives
    // Lane::Mid.
    next_pass();
    EXPECT_EQ(events(), Strings{match_start(game_id_at(start_ms + 2 * pass_pause_ms))});
    Shown picking = client_side(MatchStage::ChampSelect);
    picking.lane = Lane::Mid;
    EXPECT_EQ(shown_now(), picking);
}

TEST_F(RoundScenario, AFailedPhaseRequestClosesTheRound) {
    enter_champ_select();
    start();
    const std::string game_id = game_id_at(start_ms);
    ASSERT_EQ(events(), Strings{match_start(game_id)});
    // A 500 on the phase request ends the round as a dodge would, and the stage falls back to
    // ClientDetected.
    league_.set_reply("/lol-gameflow/v1/gameflow-phase", 500, "");
    next_pass();
    EXPECT_EQ(events(), (Strings{match_start(game_id), game_end(game_id)}));
    EXPECT_EQ(shown_now(), client_side(MatchStage::ClientDetected));
    next_pass();
    // The closed round sends no second game_end on later passes.
    EXPECT_EQ(events().size(), 2u);
}

TEST_F(RoundScenario, OneLiveTimeOutSplitsTheRound) {
    live_.set_game(ranked_game(100.0));
    start();
    const std::string first_id = game_id_at(start_ms);
    const auto roster = roster_of(ranked_players());
    EXPECT_EQ(events(), (Strings{match_start(first_id, roster), lock()}));

    league_.set_phase("InProgress");
    // Only this one reading hangs; the InProgress phase keeps the stage at Loading.
    live_.set_hang(true);  // the reading times out
    next_pass();
    live_.set_hang(false);
    EXPECT_EQ(events(), (Strings{match_start(first_id, roster), lock(), game_end(first_id)}));
    Shown loading = after_game("0:00");
    loading.stage = MatchStage::Loading;
    // Loading after the round, with Rumble's name and 0:00 kept from the first round.
    EXPECT_EQ(shown_now(), loading);

    live_.set_game(ranked_game(104.0, {streamer_first_blood(103.0)}));
    next_pass();
    // The returning live data opens a new round two pauses after start; the game is past 30 s, so
    // the lock and its chat line go out again in the same pass.
    const std::string second_id = game_id_at(start_ms + 2 * pass_pause_ms);
    ASSERT_NE(second_id, first_id);
    EXPECT_EQ(events(), (Strings{match_start(first_id, roster), lock(), game_end(first_id),
                                 match_start(second_id, roster), lock(),
                                 first_blood(streamer_first_blood_detail())}));
    EXPECT_EQ(chat(), (Strings{open_text, locked_text, open_text, locked_text,
                               result_line(Outcome::Kill)}));
}

TEST_F(RoundScenario, ClientClosingDuringTheGameLeavesTheRoundToTheLiveData) {
    enter_champ_select();
    start();
    const std::string game_id = game_id_at(start_ms);
    live_.set_game(ranked_game(45.0));
    next_pass();
    // The League client goes away, but the live data keeps running, so the round is not closed.
    league_.remove_lockfile();
    live_.set_game(ranked_game(47.0));
    next_pass();
    EXPECT_EQ(shown_now(), in_game(MatchStage::Locked, "0:47", "0:00"));
    EXPECT_EQ(events().size(), 3u);  // match_start, roster_update, lock

    // A game without a champion kill ends with game_end alone.
    live_.set_reply({404, ""});
    next_pass();
    EXPECT_EQ(events().back(), game_end(game_id));
    EXPECT_EQ(events().size(), 4u);
    Shown no_client = client_side(MatchStage::OpenLeague, LobbyStep::None, "", "Rumble");
    no_client.countdown = "0:00";
    // Without a client: OpenLeague with no identity, while the last champion and countdown stay.
    EXPECT_EQ(shown_now(), no_client);
}

TEST_F(RoundScenario, SignedOutTheStagesFollowTheGameAndNothingLeaves) {
    // With no session the stages still follow the game, but no round event, chat line or pairing
    // request is made.
    session_.set(std::nullopt);
    enter_champ_select();
    start();
    EXPECT_EQ(shown_now().stage, MatchStage::ChampSelect);
    live_.set_game(ranked_game(12.0));
    next_pass();
    EXPECT_EQ(shown_now(), in_game(MatchStage::Live, "0:12", "0:18"));
    live_.set_game(ranked_game(31.0));
    next_pass();
    EXPECT_EQ(shown_now(), in_game(MatchStage::Locked, "0:31", "0:00"));
    // The streamer is the victim of this first kill, so the outcome is Victim; since nothing is
    // sent, no summary arrives.
    live_.set_game(ranked_game(60.0, {champion_kill(58.0, "Ahri", "All Mute", {"Lee Sin"})}));
    next_pass();
    // Nothing is sent signed out, so no figures come back.
    EXPECT_EQ(shown_now(), resolved("1:00", "0:00", Outcome::Victim, "0:58"));

    end_live_data();
    next_pass();
    EXPECT_EQ(shown_now(), after_game("0:00"));

    // Signing in afterwards sends nothing of that game.
    Session session;
    session.twitch_user_id = backend_.pairing_channel();
    session.session_token = "session-token";
    session.access_token = "access-token";
    // A session that arrives after the game finds no round open, so nothing of that game is sent.
    session_.set(session);
    next_pass();
    next_pass();
    EXPECT_EQ(shown_now(), after_game("0:00"));
    EXPECT_TRUE(backend_.requests().empty());
    EXPECT_TRUE(helix_.requests().empty());
}

TEST_F(RoundScenario, ChatSwitchesAreReadAtEachLine) {
    // The switches are master, open, locked and result in that order, and each is read at the
    // moment its line would be sent.
    set_chat(false, true, true, true);  // master off: no line at all
    enter_champ_select();
    start();
    live_.set_game(ranked_game(31.0));
    next_pass();
    // match_start, roster_update and lock still go to the backend; only the chat is silenced.
    EXPECT_EQ(events().size(), 3u);
    EXPECT_EQ(chat(), Strings{});

    set_chat(true, true, true, false);  // result off
    live_.set_game(ranked_game(40.0, {streamer_first_blood(39.0)}));
    next_pass();
    EXPECT_EQ(events().size(), 4u);
    EXPECT_EQ(chat(), Strings{});

    // A file holding only the master key counts as unreadable, so lines go out despite its false.
    write_file("chat.json", "{\"master\": false}");  // unreadable: every line allowed
    end_live_data();
    next_pass();
    enter_champ_select();
    next_pass();
    EXPECT_EQ(chat(), Strings{open_text});

    set_chat(true, false, true, true);  // open off, locked on
    league_.set_phase("Lobby");
    next_pass();
    enter_champ_select();
    next_pass();
    live_.set_game(ranked_game(33.0));
    next_pass();
    // The new round's open line was switched off, so only the lock line joins the earlier open
    // line.
    EXPECT_EQ(chat(), (Strings{open_text, locked_text}));
}

// ---- the Resolved card from what the engine keeps ----

// What the Resolved card says: its time line, the three pool figures, the tiles' counts and
// shares, in KILL, ASSIST, VICTIM, MIA order.
struct ResolvedCardText {
    std::string time_line;
    Strings pool;
    Strings counts;
    Strings shares;
    bool operator==(const ResolvedCardText&) const = default;
};
// Prints the card's text field by field, so a failing EXPECT_EQ shows what differs.
std::ostream& operator<<(std::ostream& out, const ResolvedCardText& c) {
    const auto list = [&out](const Strings& items) {
        for (const auto& item : items) out << " '" << item << "'";
        out << ";";
    };
    out << "{'" << c.time_line << "';";
    list(c.pool);
    list(c.counts);
    list(c.shares);
    return out << "}";
}

ResolvedCardText resolved_card(const Shown& shown, const std::optional<Session>& session,
                               Language language = Language::En) {
    namespace page = desktop_app::dashboard::live_match;
    // Renders the real page from the shown values and reads its text by CSS class, so these tests
    // check what the card prints, not the Shown fields.
    const html::Node tree = page::LiveMatch(page::live_match_props(shown, session, language));
    const auto texts_of = [&tree](std::string_view cls) {
        Strings out;
        for (const auto& node : html::find_by_class(tree, cls)) {
            out.push_back(html::text_content(node));
        }
        return out;
    };
    const Strings time_line = texts_of("lm__resolve-ts");
    // A page with no time line yields an empty string instead of failing on front().
    return {time_line.empty() ? std::string() : time_line.front(), texts_of("lm__pool-v"),
            texts_of("lm__bucket-stat"), texts_of("lm__bucket-share")};
}

// One dash per tile, the text a tile shows when its figures are unknown.
const Strings no_figures(4, "—");

TEST_F(RoundScenario, ResolvedCardShowsTheFirstKillsTimeAndTheBackendsCounts) {
    enter_champ_select();
    start();
    live_.set_game(ranked_game(31.0));
    next_pass();
    live_.set_game(ranked_game(97.0, {minions(), streamer_first_blood(95.0)}));
    next_pass();
    ASSERT_EQ(shown_now().stage, MatchStage::Resolved);
    EXPECT_EQ(shown_now().resolve_summary, twelve_five);
    // The same clock text as the game clock showed at 1:35.
    EXPECT_EQ(format::clock_text(95), "1:35");
    // From ResolveSummary{12, 5}: the pool reads 12, 5 and 12 - 5 = 7; the KILL tile shows count 5
    // and share 5 / 12 ≈ 41.7 %, printed as 42 %, and the other tiles show dashes.
    EXPECT_EQ(resolved_card(shown_now(), session_.peek()),
              (ResolvedCardText{"Resolved at game time 1:35",
                                {"12", "5", "7"},
                                {"5", "—", "—", "—"},
                                {"42%", "—", "—", "—"}}));
    // The German page prints the same time in its own wording.
    EXPECT_EQ(resolved_card(shown_now(), session_.peek(), Language::De).time_line,
              "Aufgelöst bei Spielzeit 1:35");

    // The figures go with the round.
    end_live_data();
    next_pass();
    // Once the round ends, both the summary and the first blood time are cleared.
    EXPECT_EQ(shown_now().resolve_summary, std::nullopt);
    EXPECT_EQ(shown_now().first_blood_clock, "—");
}

TEST_F(RoundScenario, ResolvedCardWithoutTheBackendsCountsShowsDashes) {
    enter_champ_select();
    start();
    live_.set_game(ranked_game(31.0));
    next_pass();
    // The backend refuses the first_blood with a 403; the event still counts as sent, but no
    // summary comes back.
    backend_.script("/ingest", {403, {}, R"({"error":"ROUND_CLOSED"})"});
    live_.set_game(ranked_game(97.0, {minions(), streamer_first_blood(95.0)}));
    next_pass();
    EXPECT_EQ(events().back(), first_blood(streamer_first_blood_detail()));
    EXPECT_EQ(shown_now(), resolved("1:37", "0:00", Outcome::Kill, "1:35"));
    EXPECT_EQ(
        resolved_card(shown_now(), session_.peek()),
        (ResolvedCardText{"Resolved at game time 1:35", {"—", "—", "—"}, no_figures, no_figures}));
}

TEST_F(RoundScenario, ResolvedCardWaitsForTheDelayedSendBeforeItsFigures) {
    set_delay_minutes(1);
    enter_champ_select();
    start();
    live_.set_game(ranked_game(97.0, {minions(), streamer_first_blood(95.0)}));
    next_pass();  // the first blood waits a minute; the page shows it at once
    const std::int64_t due = clock_.now_ms() + 60'000;
    const ResolvedCardText waiting{
        "Resolved at game time 1:35", {"—", "—", "—"}, no_figures, no_figures};
    // Until the delayed send, the card shows the time but dashes for every figure.
    while (clock_.now_ms() + pass_pause_ms < due) {
        EXPECT_EQ(resolved_card(shown_now(), session_.peek()), waiting) << clock_.now_ms();
        next_pass();
    }
    EXPECT_EQ(resolved_card(shown_now(), session_.peek()), waiting);
    next_pass();
    EXPECT_EQ(events().back(), first_blood(streamer_first_blood_detail()));
    EXPECT_EQ(resolved_card(shown_now(), session_.peek()),
              (ResolvedCardText{"Resolved at game time 1:35",
                                {"12", "5", "7"},
                                {"5", "—", "—", "—"},
                                {"42%", "—", "—", "—"}}));
}

TEST_F(RoundScenario, StreamerModeNamesChampionsInTheKillEvents) {
    // The game hides the players' names in its events; the active player stays right.
    live_.set_game(ranked_game(31.0));
    start();
    // In streamer mode the kill events name champions; Rumble, the streamer's champion, assisting
    // makes the outcome Assist.
    live_.set_game(ranked_game(70.0, {champion_kill(66.6, "Garen", "Vi", {"Lee Sin", "Rumble"})}));
    next_pass();
    EXPECT_EQ(shown_now(), resolved("1:10", "0:00", Outcome::Assist, "1:06", twelve_five));
    EXPECT_EQ(events().back(),
              first_blood({Outcome::Assist, "Garen", "Vi", {"Lee Sin", "Rumble"}}));
    EXPECT_EQ(chat().back(), result_line(Outcome::Assist));
}

TEST_F(RoundScenario, TurretFirstBloodOnTheStreamer) {
    live_.set_game(ranked_game(31.0));
    start();
    // A turret killer is sent under its raw name, with no assisters.
    live_.set_game(
        ranked_game(200.0, {champion_kill(187.3, "Turret_TOrder_L0_P3_3795288474_0", "All Mute")}));
    next_pass();
    EXPECT_EQ(shown_now().outcome, Outcome::Victim);
    EXPECT_EQ(events().back(),
              first_blood({Outcome::Victim, "Turret_TOrder_L0_P3_3795288474_0", "All Mute", {}}));
}

}  // namespace
}  // namespace plinthora::hooks::live_match::scenario
