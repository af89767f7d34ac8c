// Start-up benchmark: opens the window exactly as the program does, then reports, in
// milliseconds from the moment given on the command line (the launcher's clock before exec),
// when the page had loaded, when the first render was painted and when the page was revealed;
// then, after the window has idled, the proportional memory (PSS) of this process and of every
// process under it (the web, network and sandbox processes).
#include "reactive/clock.hpp"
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

long tree_pss_kb(int pid, int& processes) {
    ++processes;
    long total = pss_kb(pid);
    for (const int child : children_of(pid)) total += tree_pss_kb(child, processes);
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    const double start = argc > 1 ? std::strtod(argv[1], nullptr) / 1e6 : epoch_ms();
    const shell::LaunchSettings settings = wrapper::launch_settings();
    reactive::SystemClock clock;
    reactive::Runtime runtime;
    const auto window = shell::Window::open(settings);
    if (!window) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const auto mounted = shell::mount(*window, runtime, clock, [](shell::Host host) {
        return std::make_unique<wrapper::App>(
            wrapper::AppDeps{host.desktop, wrapper::system_services(host.clock)});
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

    // Idle for a while so that memory settles, then measure the whole process tree.
    const double idle_until = epoch_ms() + 2000;
    while (epoch_ms() < idle_until) {
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(5000);
    }
    int processes = 0;
    const long pss = tree_pss_kb(static_cast<int>(getpid()), processes);
    std::printf("loaded_ms=%.1f first_paint_ms=%.1f revealed_ms=%.1f pss_kb=%ld processes=%d\n",
                *loaded - start, painted - start, revealed - start, pss, processes);
    return 0;
}
