// The whole program against the loopback stand-ins, as the end-to-end suite runs it: the built
// program (its test build, with the page probe) is started as a child process, signs in through
// the stand-in browser and plays one recorded ranked game. Then it reports, for its whole
// process tree (the program and its web, network and sandbox processes):
//   pss_kb            memory on the dashboard after the game
//   idle_cpu_percent  CPU of one idle minute on the dashboard, the round engine polling a running
//                     League client (in its lobby) and finding no live game
//   switch_<page>_ms  CPU per page switch (render, serialise, commit, patch), switching from
//                     Live Match to the page and back, with the probe's own polling taken off
// Run by bench/program.sh inside a private D-Bus session with a keyring, under Xvfb.
#include "e2e/machine.hpp"
#include "fakes/recorded_game.hpp"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace plinthora;
using namespace std::chrono_literals;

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

// User and system time of the process and of its ended threads, in nanoseconds (counted in
// clock ticks by the kernel).
long long run_ns(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    long long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::stoll(field);
    }
    return ticks * 1'000'000'000LL / sysconf(_SC_CLK_TCK);
}

long long tree_run_ns(int pid) {
    long long total = run_ns(pid);
    for (const int child : children_of(pid)) total += tree_run_ns(child);
    return total;
}

std::string comm(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

void tree_pids(int pid, std::vector<int>& out) {
    out.push_back(pid);
    for (const int child : children_of(pid)) tree_pids(child, out);
}

long pss_kb(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Pss:", 0) == 0) return std::strtol(line.c_str() + 4, nullptr, 10);
    }
    return 0;
}

long tree_pss_kb(int pid) {
    long total = pss_kb(pid);
    for (const int child : children_of(pid)) total += tree_pss_kb(child);
    return total;
}

bool fail(const char* what, const e2e::Program& program) {
    std::fprintf(stderr, "%s\n%s\n", what, program.output().c_str());
    return false;
}

bool play_game(e2e::Program& program, e2e::StandIns& stand_ins) {
    const auto show = [&](double t) { stand_ins.live.set_game(fakes::recorded_ranked_game(t)); };
    stand_ins.league.set_phase("ChampSelect");
    if (!e2e::wait_for_card(program, "Champ Select")) return fail("no champion select", program);
    stand_ins.league.set_phase("InProgress");
    show(12.0);
    if (!e2e::wait_for_card(program, "Open Predictions")) return fail("no live game", program);
    show(34.0);
    if (!e2e::wait_for_card(program, "Closed Predictions")) return fail("no lock", program);
    show(101.0);
    if (!e2e::wait_for_card(program, "Resolved Predictions")) return fail("no result", program);
    show(900.0);
    std::this_thread::sleep_for(4s);
    stand_ins.live.set_reply({404, ""});
    stand_ins.league.set_phase("Lobby");
    if (!e2e::wait_for_card(program, "Client Detected")) return fail("no game end", program);
    return true;
}

// A page switch through the page's own delegated click (the path a pointer click takes after
// the web view), waited for by polling the active tab every 2 ms.
const char* const tab_labels[] = {"Live Match", "History", "Leaderboard",
                                  "Stats",      "Help",    "Settings"};
bool switch_to(const e2e::Program& program, int tab, int& polls) {
    program.eval("document.querySelector('.nav__tab:nth-child(" + std::to_string(tab + 1) +
                 ")').click(),1");
    const std::string expected = std::string("\"") + tab_labels[tab] + "\"";
    const auto give_up = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < give_up) {
        ++polls;
        if (program.eval("document.querySelector('.nav__tab--active').textContent") == expected) {
            return true;
        }
        std::this_thread::sleep_for(2ms);
    }
    return false;
}

}  // namespace

int main() {
    e2e::Machine machine;
    e2e::StandIns stand_ins;
    e2e::Program program(machine, stand_ins);
    if (!e2e::sign_in_through_browser(program)) return fail("no sign-in", program) ? 0 : 1;
    if (!play_game(program, stand_ins)) return 1;
    const int pid = program.pid();

    // Memory once the dashboard has settled after the game and the card's signals have come to
    // rest.
    std::this_thread::sleep_for(20s);
    const long pss = tree_pss_kb(pid);

    // One idle minute: nothing asks the page anything.
    const char* seconds_env = std::getenv("PL_BENCH_IDLE_SECONDS");
    const double idle_seconds = seconds_env != nullptr ? std::strtod(seconds_env, nullptr) : 60.0;
    std::vector<int> pids;
    tree_pids(pid, pids);
    std::vector<long long> idle_before_each;
    for (const int p : pids) idle_before_each.push_back(run_ns(p));
    const long long idle_before = tree_run_ns(pid);
    const long long idle_before_ui = run_ns(pid);
    const auto idle_from = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(idle_seconds));
    const double idle_wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - idle_from).count();
    const double idle_percent =
        100.0 * static_cast<double>(tree_run_ns(pid) - idle_before) / 1e9 / idle_wall;
    std::string idle_by_process;
    for (std::size_t i = 0; i < pids.size(); ++i) {
        const double percent =
            100.0 * static_cast<double>(run_ns(pids[i]) - idle_before_each[i]) / 1e9 / idle_wall;
        idle_by_process += comm(pids[i]) + ":" + std::to_string(percent).substr(0, 5) + ",";
    }
    std::fprintf(stderr, "idle by process: %s\n", idle_by_process.c_str());
    const double idle_ui_percent =
        100.0 * static_cast<double>(run_ns(pid) - idle_before_ui) / 1e9 / idle_wall;

    // What one poll of the probe costs the program, to take off the switches' figures.
    const int poll_runs = 1000;
    const long long poll_before = tree_run_ns(pid);
    for (int i = 0; i < poll_runs; ++i) {
        program.eval("document.querySelector('.nav__tab--active').textContent");
    }
    const double poll_ns = static_cast<double>(tree_run_ns(pid) - poll_before) / poll_runs;

    std::printf(
        "pss_kb=%ld idle_cpu_percent=%.3f idle_program_percent=%.3f idle_seconds=%.1f "
        "poll_us=%.1f",
        pss, idle_percent, idle_ui_percent, idle_wall, poll_ns / 1000.0);
    const int rounds = 20;
    const char* const names[] = {"live_match", "history", "leaderboard",
                                 "stats",      "help",    "settings"};
    for (int tab = 1; tab < 6; ++tab) {
        int polls = 0;
        switch_to(program, 0, polls);
        polls = 0;
        const long long before = tree_run_ns(pid);
        const long long before_ui = run_ns(pid);
        for (int i = 0; i < rounds; ++i) {
            if (!switch_to(program, tab, polls) || !switch_to(program, 0, polls)) {
                std::fprintf(stderr, "\nswitch to %s failed\n", names[tab]);
                return 1;
            }
        }
        const double used = static_cast<double>(tree_run_ns(pid) - before) - polls * poll_ns;
        const double used_ui = static_cast<double>(run_ns(pid) - before_ui);
        std::printf(" switch_%s_ms=%.2f switch_%s_program_ms=%.2f", names[tab],
                    used / (2.0 * rounds) / 1e6, names[tab], used_ui / (2.0 * rounds) / 1e6);
    }
    std::printf("\n");
    return 0;
}
