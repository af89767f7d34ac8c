// A tour of the built program against the stand-ins, in each of the six languages, through every
// screen, page, card and dialog it can reach (the splash checks and their failure panel, the
// three sign-in views, every Live Match card the game produces, the data pages with the
// stand-ins' sample data, the Help and Settings dialogs). At each stop it fails for every text
// shown cut, naming the element, the stop and the language. With PL_SCREENSHOT_DIR set
// (scripts/screenshots.sh sets it) it also saves a screenshot of each stop for review by eye;
// PL_SCREENSHOT_LANGUAGES may name a comma-separated subset of en, pt-BR, es, de, fr, it.
#include "e2e/machine.hpp"
#include "fakes/recorded_game.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace plinthora::e2e {
namespace {

const std::vector<std::string> all_languages = {"en", "pt-BR", "es", "de", "fr", "it"};

bool asked_for(const std::string& language) {
    const char* asked = std::getenv("PL_SCREENSHOT_LANGUAGES");
    if (asked == nullptr || *asked == '\0' || std::string(asked) == "all") return true;
    std::istringstream list(asked);
    for (std::string tag; std::getline(list, tag, ',');) {
        if (tag == language) return true;
    }
    return false;
}

// Every element whose text does not fit its box, as a JSON list of "element: text (need >
// have)". A text-bearing element (one with text of its own or in its inline children) is cut
// when its content is wider or taller than its box, whether an ellipsis, a hidden overflow or a
// spill shows it; a scrolling area is not. A card's title, drawn from its data-label, is cut
// when it needs more width than its title box on one line.
constexpr const char* clipped_text_probe = R"js((function(){
  var out = [];
  function name(e) {
    var c = typeof e.className === 'string' ? e.className.trim() : '';
    return e.tagName.toLowerCase() + (c ? '.' + c.split(/\s+/).join('.') : '');
  }
  function textOf(s) { s = s.replace(/\s+/g, ' ').trim(); return s.length > 60 ? s.slice(0, 60) + '...' : s; }
  function scrolls(v) { return v === 'auto' || v === 'scroll'; }
  function bearsText(e) {
    for (var n = e.firstChild; n; n = n.nextSibling) {
      if (n.nodeType === 3 && n.textContent.trim()) return true;
      if (n.nodeType === 1 && !(n instanceof SVGElement) &&
          getComputedStyle(n).display === 'inline' && bearsText(n)) return true;
    }
    return false;
  }
  var skip = {INPUT: 1, TEXTAREA: 1, SELECT: 1, OPTION: 1, SCRIPT: 1, STYLE: 1};
  var all = document.body.querySelectorAll('*');
  for (var i = 0; i < all.length; i++) {
    var e = all[i];
    if (e instanceof SVGElement || skip[e.tagName]) continue;
    var s = getComputedStyle(e);
    if (s.display === 'none' || s.display === 'inline' || s.display === 'contents') continue;
    if (e.clientWidth === 0 && e.clientHeight === 0) continue;
    if (!bearsText(e)) continue;
    var wide = !scrolls(s.overflowX) && e.scrollWidth > e.clientWidth + 1;
    var tall = !scrolls(s.overflowY) && e.scrollHeight > e.clientHeight + 1;
    if (wide || tall) {
      out.push(name(e) + ': "' + textOf(e.textContent) + '" (' +
               (wide ? e.scrollWidth + ' > ' + e.clientWidth + ' wide' : '') +
               (wide && tall ? ', ' : '') +
               (tall ? e.scrollHeight + ' > ' + e.clientHeight + ' high' : '') + ')');
    }
  }
  var probe = document.createElement('span');
  probe.style.cssText = 'position:absolute;left:-10000px;top:0;visibility:hidden;white-space:nowrap';
  document.body.appendChild(probe);
  var cards = document.querySelectorAll('[data-label]');
  for (var j = 0; j < cards.length; j++) {
    var card = cards[j];
    var p = getComputedStyle(card, '::before');
    if (p.content === 'none' || p.content === 'normal' || p.display === 'none') continue;
    if (p.whiteSpace.indexOf('nowrap') < 0 && p.whiteSpace !== 'pre') continue;
    var have = parseFloat(p.width);
    if (!(have > 0)) continue;
    ['fontFamily', 'fontSize', 'fontWeight', 'fontStyle', 'fontStretch', 'letterSpacing',
     'wordSpacing', 'textTransform', 'fontVariant'].forEach(function(k) { probe.style[k] = p[k]; });
    probe.textContent = card.getAttribute('data-label');
    var need = probe.getBoundingClientRect().width;
    if (need > have + 1) {
      out.push(name(card) + '::before: "' + textOf(probe.textContent) + '" (' +
               Math.ceil(need) + ' > ' + Math.floor(have) + ' wide)');
    }
  }
  probe.remove();
  return out;
})())js";

// The short animations and transitions still running: a card's or a dialog's entrance. The
// long ones (a load bar's sweep, a pulse, a dot) run on and are left out.
constexpr const char* entrances_running = R"js((function(){
  return document.getAnimations().filter(function(a) {
    var t = a.effect ? a.effect.getComputedTiming() : null;
    return a.playState === 'running' && t && t.endTime <= 3000;
  }).length;
})())js";

// Once the page has settled past its entrance animations, fails the tour for every text that the
// window shows cut, and with PL_SCREENSHOT_DIR set saves the window as <dir>/<name>-<lang>.png.
class Camera {
public:
    Camera(Program& program, std::string language)
        : program_(program), language_(std::move(language)) {}

    void shoot(const std::string& name) {
        EXPECT_TRUE(program_.wait_for(entrances_running, "0", 5s)) << name << " keeps moving";
        expect_no_clipped_text(name);
        const char* dir = std::getenv("PL_SCREENSHOT_DIR");
        if (dir == nullptr) return;
        std::filesystem::create_directories(dir);
        const auto path = std::filesystem::path(dir) / (name + "-" + language_ + ".png");
        EXPECT_TRUE(program_.screenshot(path)) << path;
    }

private:
    void expect_no_clipped_text(const std::string& name) {
        const auto found = program_.eval(clipped_text_probe);
        ASSERT_TRUE(found) << name << " (" << language_ << "): the page did not answer";
        const auto list = nlohmann::json::parse(*found, nullptr, false);
        ASSERT_TRUE(list.is_array()) << *found;
        for (const auto& item : list) {
            ADD_FAILURE() << "cut text in " << name << " (" << language_
                          << "): " << item.get<std::string>();
        }
    }

    Program& program_;
    std::string language_;
};

void tour(const std::string& language) {
    Machine machine;
    {
        std::filesystem::create_directories(machine.app_folder());
        std::ofstream(machine.app_folder() / "locale.txt") << language;
    }
    StandIns stand_ins;
    // The backend is down at first: the splash's attempts and its failure panel.
    stand_ins.backend.script("/v1/health", fakes::Reply{.status = 503});
    stand_ins.league.remove_lockfile();
    Program program(machine, stand_ins);
    Camera camera(program, language);

    ASSERT_TRUE(program.wait_for_element(".splash", 30s)) << program.output();
    ASSERT_TRUE(program.wait_for("document.body.className", R"("ready")", 10s));
    ASSERT_TRUE(program.wait_for_element(".splash .countdown", 15s));
    camera.shoot("splash-retrying-server");
    ASSERT_TRUE(program.wait_for_element(".error-panel", 60s));
    camera.shoot("splash-failed-server");
    stand_ins.backend.script("/v1/health",
                             fakes::Reply{.status = 200,
                                          .headers = {{"Content-Type", "application/json"}},
                                          .body = R"({"status":"ok"})"});
    ASSERT_TRUE(program.click(".error-actions .btn.primary"));
    ASSERT_TRUE(program.wait_for_element(".splash .node.center.ready", 10s));
    camera.shoot("splash-ready");

    ASSERT_TRUE(program.wait_for_element(".login .login__pitch", 10s));
    camera.shoot("login-fresh");
    ASSERT_TRUE(sign_in_through_browser(program));

    // Live Match: every card the engine reaches in a game.
    // The card that asks for the League client, in any language.
    ASSERT_TRUE(becomes(
        [&] {
            return program.has_element(".lm__card .lm__phase-dot--off") &&
                   program.has_element(".lm__card .lm__idle");
        },
        true, 15s));
    camera.shoot("live-match-open-league");
    stand_ins.league.write_lockfile();
    stand_ins.league.set_phase("Matchmaking");
    ASSERT_TRUE(program.wait_for_element(".lm__phase-dot--on"));
    camera.shoot("live-match-client-detected");
    stand_ins.league.set_phase("ChampSelect");
    ASSERT_TRUE(becomes(
        [&] {
            return program.has_element(".lm__buckets--preview .lm__bucket") &&
                   program.has_element(".lm__phase-dot--busy");
        },
        true, 10s));
    camera.shoot("live-match-champ-select");
    stand_ins.league.set_phase("InProgress");
    ASSERT_TRUE(program.wait_for_element(".lm__loadbar"));
    camera.shoot("live-match-loading");
    stand_ins.live.set_game(fakes::recorded_ranked_game(12.0));
    ASSERT_TRUE(program.wait_for_element(".lm__timer"));
    camera.shoot("live-match-live");
    stand_ins.live.set_game(fakes::recorded_ranked_game(34.0));
    ASSERT_TRUE(program.wait_for_element(".lm__lockout"));
    camera.shoot("live-match-locked");
    stand_ins.live.set_game(fakes::recorded_ranked_game(101.0));
    ASSERT_TRUE(program.wait_for_element(".lm__resolve-hero"));
    camera.shoot("live-match-resolved");
    stand_ins.live.set_reply({404, ""});
    stand_ins.league.set_phase("Lobby");
    stand_ins.league.set_gameflow_session(fakes::gameflow_session_json(440, 11));
    ASSERT_TRUE(becomes([&] { return program.has_element(".lm__resolve-hero"); }, false, 10s));
    stand_ins.live.set_game(fakes::recorded_ranked_game(200.0));
    ASSERT_TRUE(becomes(
        [&] {
            return program.has_element(".lm__card .lm__phase-dot--off") &&
                   program.has_element(".lm__clock");
        },
        true, 10s));
    camera.shoot("live-match-not-ranked");
    stand_ins.live.set_reply({404, ""});

    // The data pages with the stand-ins' sample data.
    const auto tab = [&](int n) {
        EXPECT_TRUE(program.click(".nav__tab:nth-child(" + std::to_string(n) + ")"));
    };
    tab(2);
    ASSERT_TRUE(program.wait_for_element(".history__row--clickable", 10s));
    camera.shoot("history");
    ASSERT_TRUE(program.click(".history__row--clickable"));
    ASSERT_TRUE(program.wait_for_element(".history-detail"));
    camera.shoot("history-detail");
    ASSERT_TRUE(program.click(".history-detail__close"));
    ASSERT_TRUE(becomes([&] { return program.has_element(".history-detail"); }, false, 5s));
    tab(3);
    ASSERT_TRUE(program.wait_for_element(".lb__tab", 10s));
    camera.shoot("leaderboard-streamers");
    ASSERT_TRUE(program.click(".lb__tab:nth-child(2)"));
    ASSERT_TRUE(program.wait_for_element(".lb__tab:nth-child(2).lb__tab--active"));
    camera.shoot("leaderboard-channel");
    tab(4);
    ASSERT_TRUE(program.wait_for_element(".nav__tab:nth-child(4).nav__tab--active"));
    program.scroll_to_top(".nav__content");
    camera.shoot("stats");

    // Help and its five dialogs.
    tab(5);
    ASSERT_TRUE(program.wait_for_element(".about__actions .about__btn", 10s));
    program.scroll_to_top(".nav__content");
    camera.shoot("help");
    const std::vector<std::string> help_dialogs = {"docs", "bug", "support", "twitch-policy",
                                                   "riot-legal"};
    for (std::size_t i = 0; i < help_dialogs.size(); ++i) {
        ASSERT_TRUE(
            program.click(".about__actions .about__btn:nth-child(" + std::to_string(i + 1) + ")"));
        ASSERT_TRUE(program.wait_for_element(".help-modal__btn"));
        camera.shoot("help-" + help_dialogs[i]);
        ASSERT_TRUE(program.click(".help-modal__btn:not(.help-modal__btn--submit)"));
        ASSERT_TRUE(becomes([&] { return program.has_element(".help-modal__btn"); }, false, 5s));
    }

    // Settings and its two dialogs.
    tab(6);
    ASSERT_TRUE(program.wait_for_element(".settings", 10s));
    program.scroll_to_top(".nav__content");
    camera.shoot("settings");
    ASSERT_TRUE(program.click(".settings__setting--danger .settings__btn--destructive"));
    ASSERT_TRUE(program.wait_for_element(".settings__modal"));
    camera.shoot("settings-delete-dialog");
    ASSERT_TRUE(program.click(".settings__modal .settings__btn--ghost"));
    ASSERT_TRUE(becomes([&] { return program.has_element(".settings__modal"); }, false, 5s));
    ASSERT_TRUE(program.click(".settings__account ~ .settings__btn"));
    ASSERT_TRUE(program.wait_for_element(".settings__modal--neutral"));
    camera.shoot("settings-sign-out-dialog");
    ASSERT_TRUE(program.click(".settings__modal .settings__btn--ghost"));
    ASSERT_TRUE(becomes([&] { return program.has_element(".settings__modal"); }, false, 5s));

    // Quit; the next start shows the returning account, and a refused token the expired one.
    ASSERT_TRUE(program.click(".title-bar__ctrl--close"));
    ASSERT_EQ(program.wait_exit(10s), 0);
    Program again(machine, stand_ins);
    Camera camera_again(again, language);
    ASSERT_TRUE(again.wait_for_element(".login .login__profile", 30s));
    camera_again.shoot("login-returning");
    stand_ins.backend.script("/v1/auth/refresh",
                             fakes::Reply{.status = 401,
                                          .headers = {{"Content-Type", "application/json"}},
                                          .body = R"({"error":"TWITCH_REFRESH_INVALID"})"});
    ASSERT_TRUE(again.click(".btn-twitch"));
    ASSERT_TRUE(again.wait_for_element(".login__banner", 15s));
    camera_again.shoot("login-expired");
    ASSERT_TRUE(again.click(".title-bar__ctrl--close"));
    EXPECT_EQ(again.wait_exit(10s), 0);
}

class TourE2e : public ::testing::TestWithParam<std::string> {};

TEST_P(TourE2e, EveryScreenPageCardAndDialog) {
    if (!asked_for(GetParam())) GTEST_SKIP() << "not among PL_SCREENSHOT_LANGUAGES";
    tour(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Languages, TourE2e, ::testing::ValuesIn(all_languages),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace plinthora::e2e
