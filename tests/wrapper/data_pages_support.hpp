// What the data-page suites share: the root component mounted without a window (its trees kept
// for queries), a signed-in session, services that reach only loopback, and backend replies of
// the kinds the pages must show.
#pragma once

#include "hooks/shared/services.hpp"
#include "html/node.hpp"
#include "reactive/clock.hpp"
#include "reactive/root.hpp"
#include "reactive/runtime.hpp"
#include "shared_types.hpp"
#include "shell/desktop.hpp"
#include "storage/storage.hpp"
#include "support/memory_credential_store.hpp"
#include "wrapper/app.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace plinthora::testing {

// A window that does nothing: the trees are kept by the mount instead.
class NullDesktop final : public shell::Desktop {
public:
    // Every override is empty, so script evaluation, moving, minimizing and closing have no
    // effect, and is_fullscreen always reports false.
    void evaluate_script(std::string) override {}
    void start_move() override {}
    void minimize() override {}
    void close() override {}
    bool is_fullscreen() const override { return false; }
};

inline constexpr std::int64_t test_now_ms = 1765900000000;  // Dec 16, 2025

// Fills the user id, both tokens and the profile names, then sets the access expiry ten hours
// after `now_ms`. With the default time the expiry is test_now_ms + 36,000,000.
inline Session signed_in_session(std::int64_t now_ms = test_now_ms) {
    Session session;
    session.twitch_user_id = "424242";
    session.session_token = "session-token-1";
    session.access_token = "access-token-1";
    session.profile.display = "StreamerOne";
    session.profile.login = "streamerone";
    // 10 * 3600 * 1000 is 36,000,000 ms, ten hours; the LL suffix keeps the arithmetic in 64 bits
    // before it is added to `now_ms`.
    session.access_expires_at = now_ms + 10LL * 3600 * 1000;
    return session;
}

// Services whose every outside address but the backend (PL_WORKER_URL) is a closed loopback
// port, so the start-up checks and the update check never leave the machine.
inline hooks::shared::Services loopback_services(reactive::Clock& clock,
                                                 const std::filesystem::path& folder) {
    // Storage files go under `folder`, and credentials go to a MemoryCredentialStore made fresh
    // for this call, so two calls share no credentials. open_uri reports success without opening
    // anything.
    hooks::shared::Services services{
        .clock = &clock,
        .storage =
            storage::Storage(storage::Location{folder}, std::make_shared<MemoryCredentialStore>()),
        .settings = platform::build_settings(),
        .open_uri = [](const std::string&) { return true; },
    };
    // These origins replace what build_settings chose after the struct is built; every setting not
    // overwritten here keeps its built value.
    services.settings.twitch_id_origin = "http://127.0.0.1:9";
    services.settings.twitch_api_origin = "http://127.0.0.1:9";
    services.settings.product_site = "http://127.0.0.1:9";
    // Champion images point at a host under the reserved .invalid domain, so image URLs are well
    // formed but name no reachable server.
    services.settings.champion_image_base = "https://cdn.invalid";
    return services;
}

// The App mounted on a root without a window: each commit keeps the tree.
class MountedApp {
public:
    // `before_first_run` runs inside the first render, right after the App is made, so what it
    // writes is there before the loads first run.
    MountedApp(reactive::Runtime& runtime, hooks::shared::Services services,
               std::function<void(wrapper::App&)> before_first_run = {})
        : root_(reactive::mount(
              runtime, [this](const html::Node& tree) { tree_ = tree; },
              [this, services = std::move(services), before = std::move(before_first_run)] {
                  // The App gets this object's NullDesktop and the services moved into the lambda;
                  // the lambda runs once, inside the first render, so those services are used up
                  // there.
                  auto app = std::make_unique<wrapper::App>(wrapper::AppDeps{desktop_, services});
                  // The App itself goes back to the root through the returned unique_ptr; app_
                  // only borrows it, so it is valid while root_ lives.
                  app_ = app.get();
                  // `before` is skipped when the caller gave none, since the default argument is
                  // an empty std::function.
                  if (before) before(*app);
                  return app;
              })) {
        // Rendering here runs the factory, so app_ and tree_ are set by the time the constructor
        // returns.
        root_->render_if_due();
    }

    // No null check: app_ is always set by the constructor's first render, so this holds from
    // construction on.
    wrapper::App& app() { return *app_; }
    reactive::Root& root() { return *root_; }
    // Renders what is due and gives the last committed tree.
    const html::Node& tree() {
        // Pending renders run first, so a tree read just after setting a signal shows that change.
        // The reference points at the member, and the next commit overwrites it.
        root_->render_if_due();
        return tree_;
    }

    // The screen is forced to the dashboard before the page is chosen, so a test can jump to any
    // nav page from whatever screen it is on. Both changes render at the next tree() call.
    void show(NavPage page) {
        app_->screen().set(AppScreen{ScreenDashboard{}});
        app_->nav_page().set(page);
    }

private:
    // Declaration order matters: desktop_, app_ and tree_ are built before root_ in the
    // initializer list, because mount's callbacks write app_ and tree_ through `this`. root_,
    // declared last, is destroyed first, before the desktop its App refers to.
    NullDesktop desktop_;
    wrapper::App* app_ = nullptr;
    html::Node tree_;
    std::unique_ptr<reactive::Root> root_;
};

// ---- backend replies ----

inline nlohmann::ordered_json history_round(std::string status, std::optional<std::string> outcome,
                                            std::string champion, std::string riot_id,
                                            std::string lane, std::string team,
                                            std::int64_t predictors, std::int64_t winners,
                                            std::int64_t created_at) {
    // A missing outcome becomes a JSON null rather than a missing key, so every round carries the
    // same keys. ordered_json keeps them in insertion order.
    nlohmann::ordered_json round = {{"status", status}};
    round["outcome"] = outcome ? nlohmann::ordered_json(*outcome) : nlohmann::ordered_json();
    round["champion"] = champion;
    round["riot_id"] = riot_id;
    round["lane"] = lane;
    round["team"] = team;
    round["predictors"] = predictors;
    round["winners"] = winners;
    round["created_at"] = created_at;
    return round;
}

// `rows` rounds named "<marker> <i>", with the counts given.
inline std::string history_reply(const std::string& marker, int rows, std::int64_t total,
                                 std::int64_t per_page) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int i = 0; i < rows; ++i) {
        // Each row is a completed KILL round on Ahri, one hour older than the one before. With
        // marker "R", row 2 has riot_id "R 2" and created_at test_now_ms - 7,200,000.
        list.push_back(history_round("completed", "KILL", "Ahri", marker + " " + std::to_string(i),
                                     "MID", "BLUE", 10, 7, test_now_ms - i * 3600000LL));
    }
    // games, resolved and total all take `total`, and voided is 0. `total` is independent of
    // `rows`, so history_reply("R", 3, 40, 20) lists three rows but reports 40 rounds and 20 per
    // page.
    return nlohmann::ordered_json{{"rows", list}, {"games", total}, {"resolved", total},
                                  {"voided", 0},  {"total", total}, {"per_page", per_page}}
        .dump();
}

// A page of the kind a streamer sees: every status, two days, a long Riot ID, no champion.
inline std::string typical_history_reply() {
    // The first three rounds fall within the last three hours and the other three one day earlier,
    // which gives the two days.
    const std::int64_t day = 86400000;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array({
        history_round("completed", "KILL", "Ahri", "StreamerOne#EUW", "MID", "BLUE", 1284, 911,
                      test_now_ms - 3600000),
        history_round("completed", "VICTIM", "MissFortune", "", "BOT", "RED", 940, 212,
                      test_now_ms - 7200000),
        history_round("canceled", std::nullopt, "LeeSin",
                      "AVeryLongRiotIdentifierThatKeepsGoing#LONGTAG", "JUNGLE", "RED", 77, 0,
                      test_now_ms - 9000000),
        history_round("completed", "ASSIST", "Thresh", "StreamerOne#EUW", "SUPPORT", "BLUE", 1500,
                      1500, test_now_ms - day - 3600000),
        history_round("expired", std::nullopt, "", "StreamerOne#EUW", "TOP", "PURPLE", 0, 0,
                      test_now_ms - day - 7200000),
        history_round("completed", "MIA", "Jinx", "Smurf#NA1", "", "", 12, 3,
                      test_now_ms - day - 9000000),
    });
    // The summary numbers are independent of the six rows: total 64 is more than the six listed,
    // and games, resolved and voided do not add up from them.
    return nlohmann::ordered_json{{"rows", rows}, {"games", 1204}, {"resolved", 1100},
                                  {"voided", 88}, {"total", 64},   {"per_page", 6}}
        .dump();
}

inline nlohmann::ordered_json streamer(std::int64_t rank, std::string name, bool avatar,
                                       std::int64_t predictions, std::int64_t winners,
                                       std::int64_t games, bool is_you) {
    // login is "login" with the name appended and no separator, e.g. "loginStreamerOne". avatar is
    // a URL under cdn.invalid, or null when `avatar` is false.
    nlohmann::ordered_json row = {{"rank", rank}, {"name", name}, {"login", "login" + name}};
    row["avatar"] = avatar ? nlohmann::ordered_json("https://cdn.invalid/" + name + ".png")
                           : nlohmann::ordered_json();
    row["predictions"] = predictions;
    row["winners"] = winners;
    row["games"] = games;
    row["is_you"] = is_you;
    return row;
}

// `streamers` rows (the third is the signed-in streamer), `viewers` viewer rows.
inline std::string leaderboard_reply(int streamers, int viewers) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const char* names[] = {"PentaQueen", "xX_FirstBlood_Xx", "StreamerOne", "Baron Nashor",
                           "Ward Bot"};
    for (int i = 0; i < streamers; ++i) {
        // The first five rows take fixed names, and later ones are "Streamer <i+1>", so i = 5
        // gives "Streamer 6". For i = 2 (rank 3, is_you), integer division gives predictions
        // 83333, winners 37500 and games 133.
        std::string name = i < 5 ? std::string(names[i]) : std::string("Streamer ");
        if (i >= 5) name.append(std::to_string(i + 1));
        list.push_back(streamer(i + 1, name, false, 250000 / (i + 1), 150000 / (i + 2),
                                400 / (i + 1), i == 2));
    }
    nlohmann::ordered_json viewer_list = nlohmann::ordered_json::array();
    // Viewer i has uid "u" followed by 1000 + 37i, with correct 60 - i and wrong 10 + i. For
    // example, i = 2 gives "u1074", 58 correct and 12 wrong.
    for (int i = 0; i < viewers; ++i) {
        std::string uid = "u";
        uid.append(std::to_string(1000 + i * 37));
        viewer_list.push_back({{"uid", uid}, {"correct", 60 - i}, {"wrong", 10 + i}});
    }
    return nlohmann::ordered_json{{"streamers", list},
                                  {"viewers", viewer_list},
                                  {"channels", 1337},
                                  {"channel_predictions", 48210}}
        .dump();
}

inline nlohmann::ordered_json top_game(std::string champion, std::string outcome,
                                       std::string riot_id, std::string lane, std::string team,
                                       std::int64_t predictors, std::int64_t winners,
                                       std::int64_t created_at) {
    nlohmann::ordered_json game = {
        {"champion", champion}, {"outcome", outcome}, {"riot_id", riot_id}, {"lane", lane}};
    // An empty team is sent as null, unlike history_round, which sends team as given.
    game["team"] = team.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(team);
    game["predictors"] = predictors;
    game["winners"] = winners;
    game["created_at"] = created_at;
    return game;
}

// A stats reply with `days` daily counts (oldest first, the newest = days * 10).
inline std::string stats_reply(int days, bool all_time = false) {
    nlohmann::ordered_json daily = nlohmann::ordered_json::array();
    // Entry i is (i+1)*10 plus 0, 7 or 14 by i mod 3, giving a rising series with a small
    // repeating wobble. With days = 90, the last entry is 900 + 14 = 914.
    for (int i = 0; i < days; ++i) daily.push_back((i + 1) * 10 + (i % 3) * 7);
    // The three top games are a full row, one with an empty riot_id, and one with no champion and
    // a null team. They are dated one hour, two days and nine days before test_now_ms.
    nlohmann::ordered_json top = nlohmann::ordered_json::array({
        top_game("Ahri", "KILL", "StreamerOne#EUW", "MID", "BLUE", 2210, 1500,
                 test_now_ms - 3600000),
        top_game("Jinx", "VICTIM", "", "BOT", "RED", 1804, 400, test_now_ms - 2 * 86400000),
        top_game("", "MIA", "Smurf#NA1", "SUPPORT", "", 930, 930, test_now_ms - 9 * 86400000),
    });
    // Each current figure has a _prev partner, and is_all passes `all_time` through unchanged.
    return nlohmann::ordered_json{{"predictions", 152000}, {"predictions_prev", 120000},
                                  {"games", 1204},         {"games_prev", 1300},
                                  {"avg_predictors", 126}, {"avg_predictors_prev", 126},
                                  {"completed", 1100},     {"canceled", 88},
                                  {"empty", 16},           {"pattern_kill", 420},
                                  {"pattern_assist", 380}, {"pattern_victim", 250},
                                  {"pattern_mia", 154},    {"top", top},
                                  {"daily", daily},        {"is_all", all_time}}
        .dump();
}

}  // namespace plinthora::testing
