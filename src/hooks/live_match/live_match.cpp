/*
 * Runs the Live Match loop: live_match_task builds one Engine and calls its pass again and again,
 * with a pause after each. A pass reads the game's live data. With data, it updates the page,
 * opens a round on the first reading of a game that passes the ranked check, sends the roster, and
 * schedules the lock and the first blood after the stream delay. Without data, it closes any open
 * round and probes the game client for champion select or a gameflow phase. Round events go out
 * through send_ingest and chat lines through post_chat_message, each line gated by chat
 * preferences read at that moment. All working state lives in the Engine's LiveMatchState, which
 * begin_round and close_round reset.
 */
#include "hooks/live_match/live_match.hpp"

#include "chat/chat.hpp"
#include "format/names.hpp"
#include "format/times.hpp"
#include "hooks/live_match/ingest.hpp"
#include "hooks/live_match/snapshot.hpp"
#include "lcu/lcu.hpp"
#include "reactive/awaitables.hpp"

#include <algorithm>
#include <utility>

namespace plinthora::hooks::live_match {

namespace {

constexpr std::int64_t ms_per_minute = 60'000;
constexpr std::string_view no_game_clock = "—";
constexpr std::string_view no_initials = "?";

// The verb placed between the streamer's name and "FIRST BLOOD"; Mia and any unlisted value give
// "missed".
std::string_view verb_of(Outcome outcome) {
    switch (outcome) {
        case Outcome::Kill:
            return "got";
        case Outcome::Assist:
            return "assisted";
        case Outcome::Victim:
            return "was";
        case Outcome::Mia:
            break;
    }
    return "missed";
}

}  // namespace

// Every value is read with get(), not peek(), so all thirteen count as reads by the caller.
LiveMatchReading read_live_match(const LiveMatchValues& values) {
    return LiveMatchReading{
        .stage = values.stage.get(),
        .champion_name = values.champion_name.get(),
        .champion_initials = values.champion_initials.get(),
        .champion_icon_url = values.champion_icon_url.get(),
        .lane = values.lane.get(),
        .team = values.team.get(),
        .lobby_step = values.lobby_step.get(),
        .game_clock = values.game_clock.get(),
        .countdown = values.countdown.get(),
        .outcome = values.outcome.get(),
        .identity = values.identity.get(),
        .first_blood_clock = values.first_blood_clock.get(),
        .resolve_summary = values.resolve_summary.get(),
    };
}

// A game id is "g" plus the nanosecond time in lowercase hexadecimal with no leading zeros: 255
// gives "gff", and zero or a negative time gives "g0".
std::string new_game_id(std::int64_t unix_ns) {
    std::uint64_t ns = unix_ns > 0 ? static_cast<std::uint64_t>(unix_ns) : 0;
    std::string digits;
    // A do-while, so that zero still writes one digit; digits come out lowest first and are
    // reversed afterwards.
    do {
        digits.push_back("0123456789abcdef"[static_cast<unsigned>(ns & 0xfu)]);
        ns >>= 4;
    } while (ns != 0);
    std::reverse(digits.begin(), digits.end());
    return "g" + digits;
}

// Whole minutes become milliseconds, widened to 64 bits before the multiply: 3 gives 180000, and
// no stored value means no delay.
std::int64_t stream_delay_ms(std::optional<std::uint32_t> stored_minutes) {
    return stored_minutes ? static_cast<std::int64_t>(*stored_minutes) * ms_per_minute : 0;
}

std::string first_blood_line(const std::optional<Session>& session, Outcome outcome,
                             const std::optional<ebs_client::ResolveSummary>& summary) {
    std::string who = "The streamer";
    // An empty display name gets the generic subject, the same as having no session.
    if (session && !session->profile.display.empty()) who = "Streamer " + session->profile.display;
    std::string text = "⚔️ Plinthora — ";
    text += who;
    text += ' ';
    text += verb_of(outcome);
    text += " FIRST BLOOD 🩸!";
    // With zero predictors the percentages are left out, which also keeps the division below from
    // dividing by zero.
    if (summary && summary->predictors != 0) {
        // Half a percent rounds up. Wide arithmetic, and a reply with more winners than
        // predictors reads as everyone right rather than wrapping around.
        const std::uint64_t predictors = summary->predictors;
        // For example, 2 winners of 3 predictors give (200 + 1) / 3 = 67, so "67% … right, 33%
        // wrong"; 1 of 8 gives (100 + 4) / 8 = 13.
        const std::uint64_t right = std::min<std::uint64_t>(
            (summary->winners * std::uint64_t{100} + predictors / 2) / predictors, 100);
        text += ' ' + std::to_string(right) + "% of chat called it right, " +
                std::to_string(100 - right) + "% wrong.";
    }
    return text;
}

void show_reading(const LiveMatchValues& values, const LiveSnapshot& snapshot) {
    values.identity.set(snapshot.identity);
    values.champion_name.set(snapshot.champion_name);
    // Initials are derived from the champion name, not taken from the snapshot.
    values.champion_initials.set(format::initials(snapshot.champion_name));
    values.champion_icon_url.set(snapshot.champion_icon_url);
    values.lane.set(snapshot.lane);
    values.team.set(snapshot.team);
    values.game_clock.set(format::clock_text(snapshot.game_time));
}

void show_round(const LiveMatchValues& values, const LiveSnapshot& snapshot, bool ranked) {
    // Outside a ranked game, the countdown shows the full lock time and the round fields are
    // blanked under stage NotRanked.
    if (!ranked) {
        values.countdown.set(format::clock_text(lock_game_seconds));
        values.outcome.set(std::nullopt);
        values.first_blood_clock.set(std::string(no_game_clock));
        values.stage.set(MatchStage::NotRanked);
        return;
    }
    const std::uint32_t time = snapshot.game_time;
    // The remaining time is clamped at zero once the game time passes lock_game_seconds, rather
    // than letting the unsigned subtraction wrap.
    values.countdown.set(
        format::clock_text(time > lock_game_seconds ? 0 : lock_game_seconds - time));
    values.outcome.set(snapshot.first_blood ? std::optional(snapshot.first_blood->outcome)
                                            : std::nullopt);
    values.first_blood_clock.set(snapshot.first_blood
                                     ? format::clock_text(snapshot.first_blood_time)
                                     : std::string(no_game_clock));
    // First blood comes before the lock: a seen first blood shows Resolved even before lock time;
    // otherwise the stage is Live until the game time reaches lock_game_seconds, then Locked.
    values.stage.set(snapshot.first_blood       ? MatchStage::Resolved
                     : time < lock_game_seconds ? MatchStage::Live
                                                : MatchStage::Locked);
}

namespace {

// The three chat lines, each gated by chat.json's master switch and its own.
enum class ChatLine : std::uint8_t { Open, Locked, Result };

// The task's private working state; every field false or none at start.
struct LiveMatchState {
    bool in_game = false;
    bool round_active = false;
    bool ranked = false;
    bool roster_sent = false;
    bool locked = false;
    bool first_blood_sent = false;
    std::optional<std::string> game_id;
    std::optional<std::int64_t> lock_at_ms;
    std::optional<std::int64_t> first_blood_at_ms;
    std::optional<FirstBlood> pending_first_blood;
    std::optional<std::string> client_identity;
};

// Holds the page values, the session, the outside dependencies and the round state; each pass
// reads the live data once and takes either the live path or the idle path.
class Engine {
public:
    Engine(LiveMatchValues values, reactive::Signal<std::optional<Session>> session,
           LiveMatchDeps deps)
        : values_(std::move(values)), session_(std::move(session)), deps_(std::move(deps)) {}

    reactive::Clock& clock() const { return *deps_.clock; }

    reactive::Task<void> pass() {
        // A failed live-data fetch counts as no game and takes the idle path.
        auto data = co_await riot::fetch_all_game_data(deps_.game.live_client_base);
        if (data) {
            LiveSnapshot snapshot = build_live_snapshot(*data, deps_.settings);
            co_await live_pass(std::move(snapshot));
        } else {
            co_await idle_pass();
        }
    }

private:
    // ---- a pass with live data ----

    reactive::Task<void> live_pass(LiveSnapshot snapshot) {
        show_reading(values_, snapshot);

        // in_game flips once per game, so the ranked check and the mid-game opening run only on
        // the first reading, and only when no round was opened at champion select.
        if (!state_.in_game) {
            state_.in_game = true;
            // The ranked check runs on the first live reading of a game only.
            if (!state_.round_active) {
                state_.ranked = co_await lcu::is_ranked_solo_duo(deps_.game.lockfile_candidates);
                if (state_.ranked) co_await open_mid_game(snapshot.roster);
            }
        }
        // A round opened at champion select sent an empty roster, so the first live reading sends
        // the full roster, once.
        if (state_.round_active && state_.ranked && !state_.roster_sent) {
            state_.roster_sent = true;
            IngestRosterUpdate update{snapshot.roster};
            co_await send(std::move(update));
        }
        show_round(values_, snapshot, state_.ranked);
        // The page follows the live data at once; only the sends wait for the stream delay.
        if (!state_.ranked) co_return;
        // The lock is checked before the first blood, so when both come due in the same pass the
        // lock is sent first.
        co_await run_lock(snapshot.game_time);
        co_await run_first_blood(snapshot.first_blood);
    }

    reactive::Task<void> run_lock(std::uint32_t game_time) {
        if (state_.locked) co_return;
        // The lock moment is fixed the first time the game clock reaches lock_game_seconds: now
        // plus the delay, so a 2-minute delay sends it 120000 ms later.
        if (!state_.lock_at_ms) {
            if (game_time < lock_game_seconds) co_return;
            state_.lock_at_ms = clock().now_ms() + delay_ms();
        }
        // Until that moment each pass stops here; the lock goes out on the first pass at or after
        // it.
        if (clock().now_ms() < *state_.lock_at_ms) co_return;
        // The flag is set before the send, so the lock is sent at most once per round even when
        // the send fails.
        state_.locked = true;
        co_await send(IngestLock{});
        if (allowed(ChatLine::Locked)) co_await post(locked_line);
    }

    reactive::Task<void> run_first_blood(const std::optional<FirstBlood>& seen) {
        if (state_.first_blood_sent) co_return;
        if (!state_.first_blood_at_ms) {
            if (!seen) co_return;
            // The first sighting is the one sent, whatever later readings say.
            state_.pending_first_blood = seen;
            state_.first_blood_at_ms = clock().now_ms() + delay_ms();
        }
        if (clock().now_ms() < *state_.first_blood_at_ms) co_return;
        co_await release_first_blood();
    }

    // Sends the pending first blood and announces it.
    reactive::Task<void> release_first_blood() {
        // Marked as sent before the await, so a failed send is not retried and close_round does
        // not release it again.
        state_.first_blood_sent = true;
        // The pending detail is taken and cleared in one step; both callers reach this only while
        // it is set.
        const FirstBlood detail = *std::exchange(state_.pending_first_blood, std::nullopt);
        IngestFirstBlood event{detail};
        const auto summary = co_await send(std::move(event));
        // The summary, or none on any failure, goes to the page and supplies the chat line's
        // percentages.
        values_.resolve_summary.set(summary);
        if (allowed(ChatLine::Result)) co_await announce_first_blood(detail, summary);
    }

    reactive::Task<void> announce_first_blood(
        const FirstBlood& first_blood, const std::optional<ebs_client::ResolveSummary>& summary) {
        const std::string line = first_blood_line(session_.peek(), first_blood.outcome, summary);
        co_await post(line);
    }

    // ---- a pass without live data ----

    reactive::Task<void> idle_pass() {
        // Leaving a game closes an open round as GameOver, which can still release a first blood
        // that is waiting.
        if (state_.in_game) {
            state_.in_game = false;
            if (state_.round_active) co_await close_round(Closing::GameOver);
        }
        values_.outcome.set(std::nullopt);

        // The probe result picks one of three paths below: no client, champion select, or a
        // gameflow phase.
        const auto probe = co_await lcu::probe_client(deps_.game.lockfile_candidates);
        const bool no_client = std::holds_alternative<lcu::ProbeNoClient>(probe);
        if (no_client) {
            state_.client_identity.reset();
            values_.identity.set(std::string());
        } else {
            // Asked once per run of the client, and again on each pass until it answers.
            if (!state_.client_identity) {
                state_.client_identity =
                    co_await lcu::summoner_identity(deps_.game.lockfile_candidates);
            }
            values_.identity.set(state_.client_identity.value_or(std::string()));
        }

        // When the client is gone, an open round closes as ClientGone, which drops a waiting first
        // blood, and the page goes back to OpenLeague.
        if (no_client) {
            if (state_.round_active) co_await close_round(Closing::ClientGone);
            reset_live_fields();
            values_.stage.set(MatchStage::OpenLeague);
        } else if (const auto* pick = std::get_if<lcu::ProbeChampSelect>(&probe)) {
            co_await champ_select(*pick);
        } else {
            co_await phase(std::get<lcu::ProbePhase>(probe).phase);
        }
    }

    reactive::Task<void> champ_select(lcu::ProbeChampSelect pick) {
        // Until the ranked check succeeds it runs again on every pass.
        if (!state_.round_active) {
            const bool ranked = co_await lcu::is_ranked_solo_duo(deps_.game.lockfile_candidates);
            if (ranked) co_await open_at_champ_select();
        }
        // A champion id of 0 clears the icon instead of building a URL.
        values_.champion_icon_url.set(
            pick.champion_id == 0
                ? std::string()
                : format::champion_icon_url(std::to_string(pick.champion_id), deps_.settings));
        values_.lane.set(lane_from_position(pick.assigned_position));
        values_.team.set(Team::Unknown);
        values_.game_clock.set(std::string(no_game_clock));
        values_.stage.set(MatchStage::ChampSelect);
    }

    reactive::Task<void> phase(lcu::GameflowPhase phase) {
        using lcu::GameflowPhase;
        // Only champion select, game start and in progress keep a round open; any other phase
        // closes it as ClientGone.
        const bool in_round_phase = phase == GameflowPhase::ChampSelect ||
                                    phase == GameflowPhase::GameStart ||
                                    phase == GameflowPhase::InProgress;
        if (!in_round_phase && state_.round_active) co_await close_round(Closing::ClientGone);
        // The live fields are blanked on every phase pass, whatever the phase.
        reset_live_fields();
        switch (phase) {
            case GameflowPhase::ChampSelect:
                values_.stage.set(MatchStage::ChampSelect);
                break;
            case GameflowPhase::GameStart:
            case GameflowPhase::InProgress:
                values_.stage.set(MatchStage::Loading);
                break;
            default:
                values_.stage.set(MatchStage::ClientDetected);
                break;
        }
        // Only lobby, matchmaking and ready check show a lobby step; every other phase shows None.
        switch (phase) {
            case GameflowPhase::None:
                values_.lobby_step.set(LobbyStep::None);
                break;
            case GameflowPhase::Lobby:
                values_.lobby_step.set(LobbyStep::Lobby);
                break;
            case GameflowPhase::Matchmaking:
                values_.lobby_step.set(LobbyStep::Matchmaking);
                break;
            case GameflowPhase::ReadyCheck:
                values_.lobby_step.set(LobbyStep::ReadyCheck);
                break;
            default:
                values_.lobby_step.set(LobbyStep::None);
                break;
        }
    }

    void reset_live_fields() {
        values_.champion_icon_url.set(std::string());
        values_.lane.set(Lane::Unknown);
        values_.team.set(Team::Unknown);
        values_.game_clock.set(std::string(no_game_clock));
        values_.champion_initials.set(std::string(no_initials));
        values_.first_blood_clock.set(std::string(no_game_clock));
    }

    // ---- opening and closing a round: state first, the send second, chat last ----

    void begin_round() {
        // Each round gets a new id from the clock's nanosecond time; its flags and schedules start
        // clear, and the previous round's summary is hidden.
        state_.game_id = new_game_id(clock().now_ns());
        state_.round_active = true;
        state_.locked = false;
        state_.first_blood_sent = false;
        state_.lock_at_ms.reset();
        state_.first_blood_at_ms.reset();
        state_.pending_first_blood.reset();
        values_.resolve_summary.set(std::nullopt);
    }

    reactive::Task<void> open_mid_game(const std::vector<RosterEntry>& roster) {
        begin_round();
        // The live roster goes with the start event, so no separate roster update follows.
        state_.roster_sent = true;
        IngestMatchStart start{*state_.game_id, roster};
        co_await send(std::move(start));
        if (allowed(ChatLine::Open)) co_await post(open_line);
    }

    reactive::Task<void> open_at_champ_select() {
        begin_round();
        // The champion-select check has already passed, so ranked is set here; roster_sent false
        // makes the first live reading send the roster.
        state_.ranked = true;
        state_.roster_sent = false;
        IngestMatchStart start{*state_.game_id, {}};
        co_await send(std::move(start));
        if (allowed(ChatLine::Open)) co_await post(open_line);
    }

    enum class Closing : std::uint8_t { GameOver, ClientGone };

    reactive::Task<void> close_round(Closing how) {
        // A first blood still waiting for its delay goes out at once; a waiting lock is dropped.
        if (how == Closing::GameOver && !state_.first_blood_sent && state_.pending_first_blood) {
            co_await release_first_blood();
        }
        // The id is taken before the resets so the end event names the round being closed; without
        // an id no end event is sent.
        const auto game_id = std::exchange(state_.game_id, std::nullopt);
        state_.round_active = false;
        state_.ranked = false;
        state_.roster_sent = false;
        state_.lock_at_ms.reset();
        state_.first_blood_at_ms.reset();
        state_.pending_first_blood.reset();
        // The round's figures go with it.
        values_.resolve_summary.set(std::nullopt);
        if (game_id) {
            IngestGameEnd end{*game_id};
            co_await send(std::move(end));
        }
    }

    // ---- the outside ----

    // Read when a lock or a first blood is scheduled, so a later change does not move it.
    std::int64_t delay_ms() const { return stream_delay_ms(deps_.storage.read_stream_delay()); }

    // Read at the moment of each line.
    bool allowed(ChatLine line) const {
        // Missing chat preferences fall back to a default-constructed ChatPrefs; with master off,
        // no line is posted.
        const auto prefs = deps_.storage.read_chat_prefs().value_or(storage::ChatPrefs{});
        if (!prefs.master) return false;
        switch (line) {
            case ChatLine::Open:
                return prefs.open;
            case ChatLine::Locked:
                return prefs.locked;
            case ChatLine::Result:
                break;
        }
        return prefs.result;
    }

    // Never repeated, whatever becomes of it; only a first blood's summary is looked at.
    // Callers name what they send: g++ 12 can destroy a temporary of a co_await expression
    // twice, so no awaiting expression here builds one.
    template <class Kind>
    reactive::Task<std::optional<ebs_client::ResolveSummary>> send(Kind kind) {
        // Each event goes through a fresh send_ingest call, which reads the session and the stored
        // secret again.
        IngestEvent event(std::move(kind));
        auto sending = send_ingest(session_, std::move(event), deps_.storage);
        co_return co_await std::move(sending);
    }

    reactive::Task<void> post(std::string_view text) {
        std::string line(text);
        auto posting =
            chat::post_chat_message(session_, std::move(line), deps_.settings.twitch_api_origin);
        co_await std::move(posting);
    }

    LiveMatchValues values_;
    reactive::Signal<std::optional<Session>> session_;
    LiveMatchDeps deps_;
    LiveMatchState state_;
};

}  // namespace

reactive::Task<void> live_match_task(LiveMatchValues values,
                                     reactive::Signal<std::optional<Session>> session,
                                     LiveMatchDeps deps) {
    // One engine lives as long as the task, so the round state carries over from pass to pass.
    Engine engine(std::move(values), std::move(session), std::move(deps));
    // The loop never ends on its own; a thrown pass is caught, and the pause still follows.
    for (;;) {
        try {
            co_await engine.pass();
        } catch (...) {
            // Nothing in a pass throws but allocation; the next pass starts as usual.
        }
        // The pause follows the work: the period is the pass plus 2 s.
        co_await reactive::sleep(engine.clock(), pass_pause_ms);
    }
}

}  // namespace plinthora::hooks::live_match
