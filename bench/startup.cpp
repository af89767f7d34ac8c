// Start-up benchmark: opens the window exactly as the program does, then reports, in
// milliseconds from the moment given on the command line (the launcher's clock before exec),
// when the page had loaded, when the first render was painted and when the page was revealed;
// then, after the window has idled, the proportional memory (PSS) of this process and of every
// process under it (the web, network and sandbox processes).
//
// Modes (second argument): "app" (default) mounts the program's root component, whose first
// frame is the splash screen; "bare" mounts only the document head and the empty frame, the
// baseline; "idle" runs the program's root against loopback stand-ins of Twitch and the
// backend, waits for the sign-in screen and reports the CPU time of the whole process tree over
// a minute of idling with the round engine polling and no League client.
#include "assets/doc_head.hpp"
#include "fakes/fake_backend.hpp"
#include "fakes/fake_twitch_auth.hpp"
#include "fouc/fouc.hpp"
#include "reactive/clock.hpp"
#include "reactive/component.hpp"
#include "reactive/runtime.hpp"
#include "shell/launch.hpp"
#include "wrapper/app.hpp"
#include "wrapper/launch_settings.hpp"

#include <glib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

using namespace plinthora;

double epoch_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

std::vector<int> children_of(int pid) {
    std::vector<int> out;
    std::error_code ec;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream in(task.path() / "children");
        int child = 0;
        while (in >> child) out.push_back(child);
    }
    return out;
}

long pss_kb(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Pss:", 0) == 0) {
            std::istringstream fields(line.substr(4));
            long kb = 0;
            fields >> kb;
            return kb;
        }
    }
    return 0;
}

// User and system time of the process, in clock ticks.
long cpu_ticks(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

long tree_cpu_ticks(int pid) {
    long total = cpu_ticks(pid);
    for (const int child : children_of(pid)) total += tree_cpu_ticks(child);
    return total;
}

// The baseline: the head and the empty frame, nothing running.
class BareFrame {
public:
    explicit BareFrame(shell::Desktop& desktop) : desktop_(desktop) {}
    html::Node render() {
        fouc::use_fouc_guard(desktop_);
        return html::Node::fragment({
            reactive::component(&assets::DocHead, assets::DocHeadProps{}),
            html::Element("div").cls("app").child(html::Element("main").cls("app__content")),
        });
    }

private:
    shell::Desktop& desktop_;
};

// Runs the main loop for that long, blocking between events as the program's own loop does.
void idle_for(double ms) {
    bool done = false;
    g_timeout_add(
        static_cast<guint>(ms),
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &done);
    while (!done) g_main_context_iteration(nullptr, TRUE);
}

long tree_pss_kb(int pid, int& processes) {
    ++processes;
    long total = pss_kb(pid);
    for (const int child : children_of(pid)) total += tree_pss_kb(child, processes);
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    const double start = argc > 1 ? std::strtod(argv[1], nullptr) / 1e6 : epoch_ms();
    const std::string mode = argc > 2 ? argv[2] : "app";
    const shell::LaunchSettings settings = wrapper::launch_settings();
    reactive::SystemClock clock;
    reactive::Runtime runtime;

    // The idle run talks to stand-ins on loopback only.
    std::optional<fakes::FakeTwitchAuth> twitch;
    std::optional<fakes::FakeBackend> backend;
    hooks::shared::Services services = wrapper::system_services(clock);
    if (mode == "idle") {
        twitch.emplace(fakes::FakeTwitchAuth::Transport::Http);
        backend.emplace();
        services.settings.twitch_id_origin = twitch->origin();
        setenv("PL_WORKER_URL", backend->base_url().c_str(), 1);
    }

    const auto window = shell::Window::open(settings);
    if (!window) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    wrapper::App* app = nullptr;
    const auto mounted = mode == "bare"
                             ? shell::mount(*window, runtime, clock,
                                            [](shell::Host host) {
                                                return std::make_unique<BareFrame>(host.desktop);
                                            })
                             : shell::mount(*window, runtime, clock, [&](shell::Host host) {
                                   auto made = std::make_unique<wrapper::App>(
                                       wrapper::AppDeps{host.desktop, std::move(services)});
                                   app = made.get();
                                   return made;
                               });
    // Runs after the first commit (scripts run in order): stamps its paint and the reveal.
    window->evaluate_script(
        "window.__bench = {};"
        "requestAnimationFrame(function () { requestAnimationFrame(function () {"
        "  window.__bench.painted = performance.timeOrigin + performance.now(); }); });"
        "new MutationObserver(function () {"
        "  if (document.body.classList.contains('ready') && !window.__bench.revealing) {"
        "    window.__bench.revealing = true;"
        "    requestAnimationFrame(function () { requestAnimationFrame(function () {"
        "      window.__bench.revealed = performance.timeOrigin + performance.now(); }); });"
        "  } }).observe(document.body, {attributes: true});");

    std::optional<double> loaded;
    std::optional<std::string> stamps;
    const double give_up = epoch_ms() + 10000;
    while (!stamps && epoch_ms() < give_up) {
        g_main_context_iteration(nullptr, FALSE);
        if (!loaded && window->page_loaded()) loaded = epoch_ms();
        if (loaded) {
            bool done = false;
            window->evaluate_for_result(
                "window.__bench && window.__bench.revealed ? [window.__bench.painted,"
                " window.__bench.revealed] : null",
                [&](std::optional<std::string> v) {
                    std::string text = std::move(v).value_or("null");
                    if (text != "null") stamps = std::move(text);
                    done = true;
                });
            while (!done) g_main_context_iteration(nullptr, TRUE);
        }
        g_usleep(2000);
    }
    if (!stamps || !loaded) {
        std::fprintf(stderr, "the page was not revealed\n");
        return 1;
    }
    double painted = 0, revealed = 0;
    std::sscanf(stamps->c_str(), "[%lf,%lf]", &painted, &revealed);

    if (mode == "idle") {
        // The start-up checks pass against the stand-ins and leave the sign-in screen.
        const double give_up_login = epoch_ms() + 20000;
        while (app != nullptr && !std::holds_alternative<ScreenLogin>(app->screen().peek()) &&
               epoch_ms() < give_up_login) {
            g_main_context_iteration(nullptr, FALSE);
            g_usleep(2000);
        }
        if (app == nullptr || !std::holds_alternative<ScreenLogin>(app->screen().peek())) {
            std::fprintf(stderr, "the sign-in screen was not reached\n");
            return 1;
        }
        // Past the links' arrival pulses: the minute measures the screen at rest.
        idle_for(8000);
        const long ticks_per_second = sysconf(_SC_CLK_TCK);
        const int self = static_cast<int>(getpid());
        const long before = tree_cpu_ticks(self);
        const long before_self = cpu_ticks(self);
        const double from = epoch_ms();
        const char* seconds_env = std::getenv("PL_BENCH_IDLE_SECONDS");
        idle_for(1000.0 * (seconds_env != nullptr ? std::strtod(seconds_env, nullptr) : 60.0));
        const long used = tree_cpu_ticks(self) - before;
        const long used_self = cpu_ticks(self) - before_self;
        const double seconds = (epoch_ms() - from) / 1000.0;
        const auto percent = [&](long ticks) {
            return 100.0 * static_cast<double>(ticks) / static_cast<double>(ticks_per_second) /
                   seconds;
        };
        std::printf("idle_cpu_percent=%.3f program_percent=%.3f idle_seconds=%.1f\n", percent(used),
                    percent(used_self), seconds);
        return 0;
    }

    // Idle for a while so that memory settles, then measure the whole process tree.
    idle_for(2000);
    int processes = 0;
    const long pss = tree_pss_kb(static_cast<int>(getpid()), processes);
    std::printf("loaded_ms=%.1f first_paint_ms=%.1f revealed_ms=%.1f pss_kb=%ld processes=%d\n",
                *loaded - start, painted - start, revealed - start, pss, processes);
    return 0;
}
