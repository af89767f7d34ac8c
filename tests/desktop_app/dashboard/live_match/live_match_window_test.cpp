// The Live Match page in the program's real window: every card laid out in the 600 x 624 content
// area in all six languages with nothing clipped, overflowing or scrolling, and the real round
// engine moving the page through a scripted ranked game against the loopback League client,
// live game, backend and Twitch chat. Saves a screenshot of every card in English and German
// when PL_SCREENSHOT_DIR is set.
#include "fakes/fake_backend.hpp"
#include "fakes/fake_league_client.hpp"
#include "fakes/fake_live_client.hpp"
#include "fakes/fake_twitch_helix.hpp"
#include "hooks/live_match/scenario.hpp"
#include "support/main_loop.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"
#include "support/ui.hpp"
#include "texts/texts.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <string>

namespace plinthora::testing {
namespace {

using namespace std::chrono_literals;
namespace scenario = hooks::live_match::scenario;

constexpr std::int64_t start_ms = 1'765'000'000'000;

// Nothing of the test reaches past the loopback: refused ports for the services that no fake
// stands in for (the start-up checks then never finish, so the screen stays where the test puts
// it), the fakes for the rest.
hooks::shared::Services loopback(hooks::shared::Services services, const std::string& chat) {
    services.settings.twitch_id_origin = "https://127.0.0.1:9";
    services.settings.backend_url = "https://127.0.0.1:9";
    services.settings.product_site = "https://127.0.0.1:9";
    services.settings.champion_image_base = "https://127.0.0.1:9";
    services.settings.twitch_api_origin = chat;
    return services;
}

Session kaya(const std::string& channel) {
    Session session;
    session.twitch_user_id = channel;
    session.session_token = "session-token";
    session.access_token = "access-token";
    session.profile.display = "Kaya";
    session.access_expires_at = start_ms + 10 * 3'600'000;  // no refresh during the test
    return session;
}

std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump();
}

// What the page shows, as one JSON record.
const char* const page_facts = R"((function () {
  var q = function (s) { return document.querySelector(s); };
  var text = function (s) { var e = q(s); return e ? e.textContent : null; };
  var all = function (s) {
    return [...document.querySelectorAll(s)].map(function (e) { return e.textContent; });
  };
  var card = q('.nav__content .lm > .lm__card');
  return {
    label: card ? card.getAttribute('data-label') : null,
    cards: document.querySelectorAll('.lm__card').length,
    badge: (q('.lm__badge') || {}).className || null,
    frame: (q('.lm__champ') || {}).className || null,
    portrait: q('.lm__champ img') ? q('.lm__champ img').getAttribute('src') : null,
    initials: q('.lm__champ img') ? null : text('.lm__champ'),
    role: q('.lm__champ-role-ic') ? q('.lm__champ-role-ic').getAttribute('alt')
                                  : text('.lm__champ-role'),
    identity: text('.lm__cell:nth-child(1) > :last-child'),
    team: text('.lm__cell:nth-child(2) > :last-child'),
    clock: text('.lm__cell:nth-child(3) > :last-child'),
    activity: text('.lm__activity'),
    countdown: text('.lm__timer-digit'),
    headline: text('.lm__resolve-headline'),
    resolved_at: text('.lm__resolve-ts'),
    winners: [...document.querySelectorAll('.lm__bucket--winner .lm__bucket-label')]
                 .map(function (e) { return e.textContent; }),
    pool: all('.lm__pool-v'),
    counts: all('.lm__bucket-stat'),
    shares: all('.lm__bucket-share')
  };
})())";

// Every element of the page that sticks out of the content area, is cut off inside its own
// box, or makes anything scroll; the empty list when the page fits.
const char* const layout_faults = R"((function () {
  var area = document.querySelector('.nav__content');
  var page = document.querySelector('.lm');
  if (!area || !page) return ['no page'];
  var faults = [];
  // The window below the title bar and the navigation strip.
  var box = {left: 0, right: 600, top: 76, bottom: 700};
  var r0 = area.getBoundingClientRect();
  if (r0.left < box.left || r0.right > box.right || r0.top < box.top || r0.bottom > box.bottom)
    faults.push('content area ' + JSON.stringify(r0));
  if (document.documentElement.scrollWidth > 600) faults.push('the document scrolls sideways');
  if (area.scrollWidth > area.clientWidth) faults.push('the content area scrolls sideways');
  if (area.scrollHeight > area.clientHeight)
    faults.push('the page is taller than its area: ' + area.scrollHeight + ' > ' + area.clientHeight);
  var name = function (e) { return e.tagName.toLowerCase() + '.' + e.className; };
  // The load bar's sweep runs through its track, which clips it on purpose: the sweep is not
  // judged, and the track only for where it sits (its scroll width grows as the sweep moves).
  var clipping = function (e) { return e.matches('.lm__loadbar'); };
  [page].concat([...page.querySelectorAll('*:not(.lm__loadbar *)')]).forEach(function (e) {
    var r = e.getBoundingClientRect();
    if (r.width === 0 && r.height === 0) return;
    if (r.left < box.left - 0.5 || r.right > box.right + 0.5 || r.bottom > box.bottom + 0.5)
      faults.push(name(e) + ' outside ' + JSON.stringify(r));
    if (!clipping(e) && getComputedStyle(e).display !== 'inline' &&
        e.scrollWidth > e.clientWidth + 1)
      faults.push(name(e) + ' cut off: ' + e.scrollWidth + ' > ' + e.clientWidth);
  });
  return faults;
})())";

// Holds the load bar's sweep near the end of its run, where it spills furthest out of its
// track, so that the layout check meets the widest sweep whatever the timing; or lets it run on.
std::string sweep_held(bool held) {
    const std::string script = R"js((function (held) {
  document.querySelectorAll('.lm__loadbar *').forEach(function (e) {
    e.getAnimations().forEach(function (a) {
      if (!held) return a.play();
      a.pause();
      a.currentTime = 0.95 * a.effect.getTiming().duration;
    });
  });
  return true;
}))js";
    return script + (held ? "(true)" : "(false)");
}

class LiveMatchWindow : public ::testing::Test {
protected:
    void SetUp() override {
        hooks::live_match::GameClients game{league.lockfile_candidates(), live.base_url()};
        league.remove_lockfile();
        ui = std::make_unique<AppInWindow>(loopback(test.services, helix.origin()), game);
        ASSERT_TRUE(ui->opened()) << "no display";
        ASSERT_TRUE(ui->wait_revealed());
        ui->app().screen().set(AppScreen{ScreenDashboard{}});
        ui->settle();
    }
    void TearDown() override { ui.reset(); }

    std::string js(const std::string& expression) {
        ui->settle();
        return eval(ui->window(), expression).value_or("<error>");
    }
    nlohmann::json facts() { return nlohmann::json::parse(js(page_facts), nullptr, false); }
    const hooks::live_match::LiveMatchValues& values() { return ui->app().live_match(); }

    fakes::FakeBackend backend;
    ScopedEnv worker{"PL_WORKER_URL", backend.base_url().c_str()};
    fakes::FakeLeagueClient league;
    fakes::FakeLiveClient live;
    fakes::FakeTwitchHelix helix;
    reactive::VirtualClock clock{start_ms};
    TempFolder folder;
    TestServices test{clock, folder.path()};
    std::unique_ptr<AppInWindow> ui;
};

// ---- every card, every language ----

struct Stage {
    const char* name;
    MatchStage stage;
    std::size_t label;
};

constexpr Stage stages[] = {
    {"open-league", MatchStage::OpenLeague, 62},
    {"client-detected", MatchStage::ClientDetected, 67},
    {"champ-select", MatchStage::ChampSelect, 75},
    {"loading", MatchStage::Loading, 79},
    {"not-ranked", MatchStage::NotRanked, 85},
    {"empty-pool", MatchStage::EmptyPool, 10},
    {"live", MatchStage::Live, 27},
    {"locked", MatchStage::Locked, 30},
    {"resolved", MatchStage::Resolved, 34},
    {"voided", MatchStage::Voided, 42},
};

// The values the engine would show at each stage, with a long Riot ID.
void show(const hooks::live_match::LiveMatchValues& v, MatchStage stage) {
    const bool in_game = stage == MatchStage::NotRanked || stage >= MatchStage::EmptyPool;
    v.stage.set(stage);
    v.lobby_step.set(stage == MatchStage::ClientDetected ? LobbyStep::ReadyCheck : LobbyStep::None);
    v.identity.set(stage == MatchStage::OpenLeague ? "" : "Wunderbarer Helden#EUW");
    v.champion_name.set(in_game ? "Nunu & Willump" : "");
    v.champion_initials.set(in_game ? "NW" : "?");
    v.lane.set(in_game || stage == MatchStage::ChampSelect ? Lane::Support : Lane::Unknown);
    v.team.set(in_game ? Team::Red : Team::Unknown);
    v.game_clock.set(in_game ? (stage == MatchStage::Live ? "0:18" : "14:07") : "—");
    v.countdown.set(stage == MatchStage::Live ? "0:12" : in_game ? "0:00" : "0:30");
    v.outcome.set(stage == MatchStage::Resolved ? std::optional(Outcome::Assist) : std::nullopt);
    // Wide figures, to show that they fit.
    v.first_blood_clock.set(stage == MatchStage::Resolved ? "12:48" : "—");
    v.resolve_summary.set(stage == MatchStage::Resolved
                              ? std::optional(ebs_client::ResolveSummary{1'284'950, 911'402})
                              : std::nullopt);
}

TEST_F(LiveMatchWindow, EveryCardFitsTheContentAreaInEveryLanguage) {
    // The engine's first pass (no client) is over before the test writes its own values.
    ASSERT_TRUE(wait_for([&] { return live.request_count() > 0; }, 5s));
    pump_for(200ms);
    ui->app().session().set(kaya(backend.pairing_channel()));
    for (const Stage& stage : stages) {
        show(values(), stage.stage);
        for (const Language language : texts::all_languages) {
            SCOPED_TRACE(std::string(stage.name) + " in " +
                         std::string(texts::language_code(language)));
            ui->app().language().set(language);
            const std::string label(texts::live_match_texts(language)[stage.label]);
            ASSERT_EQ(js("document.querySelector('.lm__card').getAttribute('data-label')"),
                      quoted(label));
            if (language == Language::En || language == Language::De) {
                std::string code(texts::language_code(language));
                for (char& c : code) c = static_cast<char>(std::tolower(c));
                EXPECT_TRUE(save_screenshot(ui->window(),
                                            std::string("live_match-") + stage.name + "-" + code));
            }
            ASSERT_EQ(js(sweep_held(true)), "true");
            EXPECT_EQ(js(layout_faults), "[]");
            ASSERT_EQ(js(sweep_held(false)), "true");
        }
    }
    ui->app().language().set(Language::En);
    ui->settle();
}

TEST_F(LiveMatchWindow, AnotherPageAndBackShowsTheCurrentCard) {
    ASSERT_TRUE(wait_for([&] { return live.request_count() > 0; }, 5s));
    pump_for(200ms);
    ASSERT_TRUE(click(ui->window(), ".nav__tab:nth-child(2)"));
    ASSERT_TRUE(wait_for([&] { return js("document.querySelectorAll('.lm').length") == "0"; }, 3s));
    show(values(), MatchStage::Live);
    ASSERT_TRUE(click(ui->window(), ".nav__tab:nth-child(1)"));
    ASSERT_TRUE(wait_for([&] { return js("document.querySelectorAll('.lm').length") == "1"; }, 3s));
    EXPECT_EQ(js("document.querySelector('.lm__timer-digit').textContent"), "\"0:12\"");
}

// ---- motion ----

// The elements of the page that are animated now, pseudo-elements included.
const char* const animated = R"((function () {
  var out = [];
  document.querySelectorAll('.lm, .lm *').forEach(function (e) {
    [null, '::before', '::after'].forEach(function (pseudo) {
      var name = getComputedStyle(e, pseudo).animationName;
      if (name && name !== 'none') out.push(name);
    });
  });
  return [...new Set(out)].sort();
})())";

constexpr MatchStage moving_stages[] = {MatchStage::ClientDetected, MatchStage::Loading,
                                        MatchStage::Live, MatchStage::Resolved, MatchStage::Voided};

TEST_F(LiveMatchWindow, DotsBarsAndPulsesMove) {
    ASSERT_TRUE(wait_for([&] { return live.request_count() > 0; }, 5s));
    pump_for(200ms);
    std::string all;
    for (const MatchStage stage : moving_stages) {
        show(values(), stage);
        all += js(animated);
    }
    for (const char* name : {"lm-dot", "lm-load", "lm-pulse", "lm-blink", "lm-result-in"}) {
        EXPECT_NE(all.find(name), std::string::npos) << name << " in " << all;
    }
}

// With the desktop asking for reduced motion, nothing on the page moves.
class LiveMatchReducedMotion : public LiveMatchWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display";
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
        LiveMatchWindow::SetUp();
    }
    void TearDown() override {
        LiveMatchWindow::TearDown();
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", TRUE, nullptr);
    }
};

TEST_F(LiveMatchReducedMotion, NothingMoves) {
    ASSERT_EQ(js("matchMedia('(prefers-reduced-motion: reduce)').matches"), "true");
    ASSERT_TRUE(wait_for([&] { return live.request_count() > 0; }, 5s));
    pump_for(200ms);
    for (const MatchStage stage : moving_stages) {
        SCOPED_TRACE(static_cast<int>(stage));
        show(values(), stage);
        EXPECT_EQ(js(animated), "[]");
    }
}

// ---- the engine drives the page ----

const char* const card_label =
    "(function () { var c = document.querySelector('.lm__card');"
    " return c ? c.getAttribute('data-label') : null; })()";

class LiveMatchGame : public LiveMatchWindow {
protected:
    // Lets passes go by until the page shows the card with this label (a pass may still be
    // busy when the clock moves, so the next one is waited for too).
    bool pass_until(std::size_t label, Language language = Language::En) {
        const std::string want = quoted(std::string(texts::live_match_texts(language)[label]));
        for (int pass = 0; pass < 8; ++pass) {
            clock.advance(hooks::live_match::pass_pause_ms);
            if (wait_for([&] { return js(card_label) == want; }, 1500ms)) {
                return true;
            }
        }
        return false;
    }
    // One more pass with what the fakes serve now, waited for on the page.
    void pass_showing(const std::string& expression, const std::string& expected) {
        for (int pass = 0; pass < 8; ++pass) {
            clock.advance(hooks::live_match::pass_pause_ms);
            if (wait_for([&] { return js(expression) == expected; }, 1500ms)) return;
        }
        ADD_FAILURE() << expression << " never showed " << expected << ", last " << js(expression);
    }
};

TEST_F(LiveMatchGame, ARankedGameMovesThePageThroughItsCards) {
    ui->app().session().set(kaya(backend.pairing_channel()));
    league.set_summoner(fakes::summoner_json("All Mute", "EUW"));
    league.set_gameflow_session(fakes::gameflow_session_json(420, 11));

    // No client: the first card, the champion frame off and no identity yet.
    ASSERT_TRUE(wait_for([&] { return facts().value("label", "") == "League Client"; }, 5s));
    nlohmann::json shown = facts();
    EXPECT_EQ(shown["frame"], "lm__champ lm__champ--off");
    EXPECT_EQ(shown["initials"], "?");
    EXPECT_EQ(shown["identity"], "—");
    EXPECT_EQ(shown["clock"], "—");
    save_screenshot(ui->window(), "live_match-game-open-league-en");

    // The client starts; the streamer sits in a lobby.
    league.write_lockfile();
    league.set_phase("Lobby");
    ASSERT_TRUE(pass_until(67));
    shown = facts();
    EXPECT_EQ(shown["activity"], "In a lobby");
    EXPECT_EQ(shown["identity"], "All Mute#EUW");
    EXPECT_EQ(shown["frame"], "lm__champ lm__champ--idle");

    // Champion select: the round opens; the portrait and lane come from the pick.
    league.set_phase("ChampSelect");
    league.set_champ_select(
        fakes::champ_select_json(2, {{1, 64, "jungle"}, {2, 68, "top"}, {3, 0, "middle"}}));
    ASSERT_TRUE(pass_until(75));
    shown = facts();
    EXPECT_EQ(shown["portrait"], "https://127.0.0.1:9/latest/champion/68/square");
    EXPECT_EQ(shown["role"], "Top");
    EXPECT_EQ(shown["team"], "—");
    EXPECT_EQ(shown["frame"], "lm__champ lm__champ--ok");

    league.set_phase("InProgress");
    ASSERT_TRUE(pass_until(79));

    // The game is live: the countdown runs to the lock at 0:30.
    live.set_game(scenario::ranked_game(5.4));
    ASSERT_TRUE(pass_until(27));
    shown = facts();
    EXPECT_EQ(shown["countdown"], "0:25");
    EXPECT_EQ(shown["clock"], "0:05");
    EXPECT_EQ(shown["team"], "Red Team");
    EXPECT_EQ(shown["role"], "Top");
    EXPECT_EQ(shown["portrait"], "https://127.0.0.1:9/latest/champion/Rumble/square");

    live.set_game(scenario::ranked_game(29.9));
    pass_showing("document.querySelector('.lm__timer-digit').textContent", "\"0:01\"");
    save_screenshot(ui->window(), "live_match-game-live-en");

    // 0:30: predictions lock. No live counts reach the program, so the card shows none.
    live.set_game(scenario::ranked_game(30.0));
    ASSERT_TRUE(pass_until(30));
    shown = facts();
    EXPECT_EQ(shown["clock"], "0:30");
    const auto dashes = [](int n) { return nlohmann::json(std::vector<std::string>(n, "—")); };
    EXPECT_EQ(shown["pool"], dashes(3));
    EXPECT_EQ(shown["counts"], dashes(4));
    EXPECT_EQ(shown["shares"], dashes(4));
    save_screenshot(ui->window(), "live_match-game-locked-en");
    ui->app().language().set(Language::De);
    EXPECT_EQ(facts()["pool"], dashes(3));
    save_screenshot(ui->window(), "live_match-game-locked-de");
    ui->app().language().set(Language::En);

    // First blood: the streamer got the kill.
    live.set_game(
        scenario::ranked_game(95.0, {scenario::minions(), scenario::streamer_first_blood(93.2)}));
    ASSERT_TRUE(pass_until(34));
    shown = facts();
    EXPECT_EQ(shown["headline"], "Kaya Got The KILL");
    EXPECT_EQ(shown["winners"], nlohmann::json::array({"KILL"}));
    EXPECT_EQ(shown["clock"], "1:35");
    // The kill's own time, and the backend's reply to the first blood: 12 predictors, 5 right.
    EXPECT_EQ(shown["resolved_at"], "Resolved at game time 1:33");
    EXPECT_EQ(shown["pool"], nlohmann::json::array({"12", "5", "7"}));
    EXPECT_EQ(shown["counts"], nlohmann::json::array({"5", "—", "—", "—"}));
    EXPECT_EQ(shown["shares"], nlohmann::json::array({"42%", "—", "—", "—"}));
    EXPECT_EQ(js(layout_faults), "[]");
    save_screenshot(ui->window(), "live_match-game-resolved-en");

    // A change of language reaches the card at once.
    ui->app().language().set(Language::De);
    shown = facts();
    EXPECT_EQ(shown["headline"], "Kaya landet bei KILL");
    EXPECT_EQ(shown["team"], "Team Rot");
    EXPECT_EQ(shown["resolved_at"], "Aufgelöst bei Spielzeit 1:33");
    EXPECT_EQ(shown["pool"], nlohmann::json::array({"12", "5", "7"}));
    EXPECT_EQ(js(layout_faults), "[]");
    save_screenshot(ui->window(), "live_match-game-resolved-de");
    ui->app().language().set(Language::En);

    // The game ends: back to the client, the champion frame idle with "?" again.
    live.set_reply({404, ""});
    league.set_phase("EndOfGame");
    ASSERT_TRUE(pass_until(67));
    shown = facts();
    EXPECT_EQ(shown["initials"], "?");
    EXPECT_EQ(shown["clock"], "—");
    EXPECT_EQ(shown["team"], "—");
    EXPECT_EQ(shown["cards"], 1);
}

TEST_F(LiveMatchGame, AGameThatIsNotRankedShowsItsCardAndSendsNothing) {
    league.set_summoner(fakes::summoner_json("All Mute", "EUW"));
    league.set_gameflow_session(fakes::gameflow_session_json(450, 12));  // ARAM
    league.write_lockfile();
    league.set_phase("InProgress");
    live.set_game(scenario::ranked_game(42.0));
    ASSERT_TRUE(pass_until(85));
    const nlohmann::json shown = facts();
    EXPECT_EQ(shown["clock"], "0:42");
    EXPECT_EQ(shown["identity"], "All Mute#EUW");
    EXPECT_TRUE(backend.ingest_checks().empty());
}

}  // namespace
}  // namespace plinthora::testing
