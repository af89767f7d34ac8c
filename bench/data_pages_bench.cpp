// The CPU cost of one render of the root component on each data page with the biggest replies
// a streamer meets (a 50-round History page, 100 streamers and 100 viewers, 90 daily counts with
// ten most-predicted games): the App's render with every page's values, the page's components,
// the serialisation and the script that hands the commit to the page. Two cases per page: a
// switch to the page (its components made anew) and a change of language on it (every text and
// row rebuilt). The replies come from a loopback server, as the loads fetch them.
#include "reactive/clock.hpp"
#include "reactive/root.hpp"
#include "reactive/runtime.hpp"
#include "shared_types.hpp"
#include "shell/desktop.hpp"
#include "shell/document.hpp"
#include "shell/page_message.hpp"
#include "storage/storage.hpp"
#include "wrapper/app.hpp"

#include <benchmark/benchmark.h>
#include <glib.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

using namespace plinthora;

// A fixed instant in milliseconds. The virtual clock starts here, and every created_at and the
// session's expiry are offsets from it, so each run builds the same replies and the same relative
// times.
constexpr std::int64_t now_ms = 1765900000000;

// Builds fifty History rows, with four statuses and outcomes cycling against five lanes. Row 3,
// for example, is "empty", "MIA", "BOT", RED, with 1111 predictors and 433 winners, created 3 ×
// 5,400,000 ms (4.5 hours) before now_ms.
std::string history_body() {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    const char* statuses[] = {"completed", "completed", "canceled", "empty"};
    const char* outcomes[] = {"KILL", "ASSIST", "VICTIM", "MIA"};
    const char* lanes[] = {"TOP", "JUNGLE", "MID", "BOT", "SUPPORT"};
    for (int i = 0; i < 50; ++i) {
        rows.push_back({{"status", statuses[i % 4]},
                        {"outcome", outcomes[i % 4]},
                        {"champion", i % 2 ? "MissFortune" : "Ahri"},
                        {"riot_id", "SomeoneWithALongName" + std::to_string(i) + "#EUW"},
                        {"lane", lanes[i % 5]},
                        {"team", i % 2 ? "RED" : "BLUE"},
                        {"predictors", 1000 + i * 37},
                        {"winners", 400 + i * 11},
                        {"created_at", now_ms - i * 5400000LL}});
    }
    // A total of 12040 with per_page of 50 makes this reply one page of many, with only its 50
    // rows sent.
    return nlohmann::ordered_json{{"rows", rows},  {"games", 12040}, {"resolved", 11000},
                                  {"voided", 880}, {"total", 12040}, {"per_page", 50}}
        .dump();
}

// Builds one hundred streamers and one hundred viewers. Counts fall by integer division with rank:
// rank 3 has 2500000 / 3 = 833333 predictions. Only rank 8 (i == 7) has is_you set, and its name
// matches the display name the fixture gives the session.
std::string leaderboard_body() {
    nlohmann::ordered_json streamers = nlohmann::ordered_json::array();
    nlohmann::ordered_json viewers = nlohmann::ordered_json::array();
    for (int i = 0; i < 100; ++i) {
        streamers.push_back({{"rank", i + 1},
                             {"name", "Streamer Number " + std::to_string(i + 1)},
                             {"login", "streamer" + std::to_string(i + 1)},
                             {"avatar", "https://avatars.example/" + std::to_string(i) + ".png"},
                             {"predictions", 2500000 / (i + 1)},
                             {"winners", 1200000 / (i + 1)},
                             {"games", 4000 / (i + 1)},
                             {"is_you", i == 7}});
        // Viewer uids run from viewer-uid-100000 to viewer-uid-100099, with correct falling from
        // 500 and wrong rising from 100.
        viewers.push_back({{"uid", "viewer-uid-" + std::to_string(100000 + i)},
                           {"correct", 500 - i},
                           {"wrong", 100 + i}});
    }
    return nlohmann::ordered_json{{"streamers", streamers},
                                  {"viewers", viewers},
                                  {"channels", 18204},
                                  {"channel_predictions", 4810233}}
        .dump();
}

// Builds ten most-predicted rows one day (86,400,000 ms) apart, and ninety daily counts.
std::string stats_body() {
    nlohmann::ordered_json top = nlohmann::ordered_json::array();
    for (int i = 0; i < 10; ++i) {
        top.push_back({{"champion", i % 2 ? "Jinx" : "LeeSin"},
                       {"outcome", "KILL"},
                       {"riot_id", "Streamer#EUW"},
                       {"lane", "MID"},
                       {"team", i % 2 ? "RED" : "BLUE"},
                       {"predictors", 5000 - i * 100},
                       {"winners", 2500},
                       {"created_at", now_ms - i * 86400000LL}});
    }
    nlohmann::ordered_json daily = nlohmann::ordered_json::array();
    // Because 37 shares no factor with 900, the ninety values 100 + (i * 37) % 900 are all
    // different and lie in 100..999. For example, i = 25 gives 100 + 925 % 900 = 125.
    for (int i = 0; i < 90; ++i) daily.push_back(100 + (i * 37) % 900);
    return nlohmann::ordered_json{{"predictions", 1520000}, {"predictions_prev", 1200000},
                                  {"games", 12040},         {"games_prev", 13000},
                                  {"avg_predictors", 126},  {"avg_predictors_prev", 120},
                                  {"completed", 11000},     {"canceled", 880},
                                  {"empty", 160},           {"pattern_kill", 4200},
                                  {"pattern_assist", 3800}, {"pattern_victim", 2500},
                                  {"pattern_mia", 1540},    {"top", top},
                                  {"daily", daily},         {"is_all", false}}
        .dump();
}

// Every call is a no-op. Commits are not run in a web view; the mount's commit callback below
// catches them instead.
class NullDesktop final : public shell::Desktop {
public:
    void evaluate_script(std::string) override {}
    void start_move() override {}
    void minimize() override {}
    void close() override {}
    bool is_fullscreen() const override { return false; }
};

// The backend, the mounted App and its commits, shared by every case.
struct Fixture {
    Fixture() {
        // Each handler builds its body anew on every request, so each fetch gets the full reply.
        server.Get("/v1/history", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(history_body(), "application/json");
        });
        server.Get("/v1/leaderboard", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(leaderboard_body(), "application/json");
        });
        server.Get("/v1/stats", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(stats_body(), "application/json");
        });
        // Binds a free loopback port first, so the port is known before the listener thread starts
        // blocking in listen_after_bind.
        const int port = server.bind_to_any_port("127.0.0.1");
        listener = std::thread([this] { server.listen_after_bind(); });
        // Set before the App is mounted, so its loads are addressed to this server.
        setenv("PL_WORKER_URL", ("http://127.0.0.1:" + std::to_string(port)).c_str(), 1);

        // The process id keeps concurrent runs from sharing a storage folder.
        folder = std::filesystem::temp_directory_path() /
                 ("plinthora-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        hooks::shared::Services services{
            .clock = &clock,
            .storage = storage::Storage(storage::Location{folder}, nullptr),
            .settings = platform::build_settings(),
            .open_uri = [](const std::string&) { return true; },
        };
        // Points the other origins at a loopback address, so any request to them stays on this
        // machine.
        services.settings.twitch_id_origin = "http://127.0.0.1:9";
        services.settings.twitch_api_origin = "http://127.0.0.1:9";
        services.settings.product_site = "http://127.0.0.1:9";
        root = reactive::mount(
            runtime,
            [this](const html::Node& tree) {
                // Keeps the script of the latest commit, which page_shows searches, and the size
                // of its body for the body_kB counter.
                const shell::DocumentParts parts = shell::split_document(tree);
                script = shell::commit_script(parts.head, parts.body);
                body_bytes = parts.body.size();
            },
            [this, services] {
                // The root owns the App through the returned pointer. app is only a view of it and
                // is valid while root lives.
                auto made = std::make_unique<wrapper::App>(wrapper::AppDeps{desktop, services});
                app = made.get();
                // Gives a signed-in session expiring 36,000,000 ms (ten hours) after now_ms and
                // sets the Dashboard screen, so the App starts signed in on the Dashboard.
                Session session;
                session.session_token = "bench-token";
                session.profile.display = "Streamer Number 8";
                session.access_expires_at = now_ms + 36000000;
                app->session().set(session);
                app->screen().set(AppScreen{ScreenDashboard{}});
                return made;
            });
        // The first render starts the App. The loop then runs pending main-loop events without
        // blocking, so the replies can land, and renders again.
        root->render_if_due();
        // Until the three replies have landed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Polls about every millisecond for at most 20 seconds. If the replies never land, every
        // case skips itself rather than measure empty pages.
        while (std::chrono::steady_clock::now() < deadline && !loaded()) {
            g_main_context_iteration(nullptr, FALSE);
            root->render_if_due();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~Fixture() {
        // Drops the root, and with it the App, before the server stops. The join then waits for
        // listen_after_bind to return after stop.
        root.reset();
        server.stop();
        listener.join();
        std::filesystem::remove_all(folder);
    }

    // Stops at the first page whose rows are missing. Each check switches the page and renders, so
    // a full pass leaves the Stats page shown.
    bool loaded() {
        return page_shows(NavPage::History, "history__row--clickable") &&
               page_shows(NavPage::Leaderboard, "lb__rank") &&
               page_shows(NavPage::Stats, "stats__top-row");
    }

    // Returns true when the script of the commit after switching to the page contains the class.
    bool page_shows(NavPage page, const std::string& cls) {
        app->nav_page().set(page);
        root->render_if_due();
        return script.find(cls) != std::string::npos;
    }

    httplib::Server server;
    std::thread listener;
    std::filesystem::path folder;
    // A virtual clock started at now_ms, so times the pages compute from it line up with the
    // replies' created_at offsets.
    reactive::VirtualClock clock{now_ms};
    reactive::Runtime runtime;
    NullDesktop desktop;
    std::unique_ptr<reactive::Root> root;
    wrapper::App* app = nullptr;
    std::string script;
    std::size_t body_bytes = 0;
};

Fixture& fixture() {
    // Built by the first case and kept until exit, so the server start and the wait for replies
    // happen once for all six cases.
    static Fixture shared;
    return shared;
}

double seconds_of(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A switch from Live Match to the page: the App's render, the page made anew, the commit.
void switch_to(benchmark::State& state, NavPage page) {
    Fixture& f = fixture();
    if (!f.loaded()) {
        state.SkipWithError("the replies did not arrive");
        return;
    }
    // Each iteration first returns to Live Match untimed, so the timed render always builds the
    // page anew. Manual time counts only the second render.
    for (auto _ : state) {
        f.app->nav_page().set(NavPage::LiveMatch);
        f.root->render_if_due();
        f.app->nav_page().set(page);
        const auto start = std::chrono::steady_clock::now();
        f.root->render_if_due();
        state.SetIterationTime(seconds_of(std::chrono::steady_clock::now() - start));
        // Keeps the commit's script observable, so the render is not optimised away.
        benchmark::DoNotOptimize(f.script.data());
    }
    // The last commit is the page's own, so this is its body size in kilobytes of 1000 bytes.
    state.counters["body_kB"] = static_cast<double>(f.body_bytes) / 1000.0;
}

// The language changes while the page is shown: every text and row of it is rebuilt.
void relabel(benchmark::State& state, NavPage page) {
    Fixture& f = fixture();
    if (!f.loaded()) {
        state.SkipWithError("the replies did not arrive");
        return;
    }
    f.app->nav_page().set(page);
    f.root->render_if_due();
    bool german = false;
    for (auto _ : state) {
        // Flipping between German and English makes every iteration a real change of language, so
        // each timed render rebuilds the page's texts.
        german = !german;
        f.app->language().set(german ? Language::De : Language::En);
        const auto start = std::chrono::steady_clock::now();
        f.root->render_if_due();
        state.SetIterationTime(seconds_of(std::chrono::steady_clock::now() - start));
        benchmark::DoNotOptimize(f.script.data());
    }
    // Switches back to English and renders, so later cases start in English as the fixture left
    // it.
    f.app->language().set(Language::En);
    f.root->render_if_due();
}

// With manual time, only the span each case passes to SetIterationTime is reported, in
// microseconds.
BENCHMARK_CAPTURE(switch_to, history, NavPage::History)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(switch_to, leaderboard, NavPage::Leaderboard)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(switch_to, stats, NavPage::Stats)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(relabel, history, NavPage::History)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(relabel, leaderboard, NavPage::Leaderboard)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(relabel, stats, NavPage::Stats)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
