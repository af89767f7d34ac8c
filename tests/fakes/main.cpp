// Starts every fake service on loopback and keeps them running until interrupted, as a sandbox
// for running the program by hand:
//
//   plinthora_fakes [--backend-port N] [--helix-port N] [--live-port N]   (0: a free port)
//                   [--twitch-port N] [--twitch-http] [--game-loop] [--env-file PATH]
//                   [--sandbox] [--sites-port N]
//
// It prints the environment and build settings that point the program at the fakes.
// --game-loop plays the recorded ranked game over and over: lobby, champion select, loading,
// the live game (two game seconds per second, First Blood at 1:35), the end, and again.
// --env-file writes the environment lines (PL_WORKER_URL, WINEPREFIX) to a file once all run.
// --sandbox is what scripts/run.sh --sandbox starts: the backend serves the sample channel and
// keeps the rounds played, the product site and the champion portraits are stood in for too
// (on --sites-port, default 48793), and one line tells what runs where.
#include "fakes/fake_backend.hpp"
#include "fakes/fake_league_client.hpp"
#include "fakes/fake_live_client.hpp"
#include "fakes/fake_twitch_auth.hpp"
#include "fakes/fake_twitch_helix.hpp"
#include "fakes/fake_web_sites.hpp"
#include "fakes/recorded_game.hpp"
#include "fakes/tls.hpp"
#include "support/temp_folder.hpp"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace {

using namespace plinthora::fakes;
using Clock = std::chrono::steady_clock;

std::optional<std::string_view> argument(int argc, char** argv, std::string_view name) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == name) return argv[i + 1];
    }
    return std::nullopt;
}

bool flag(int argc, char** argv, std::string_view name) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i] == name) return true;
    }
    return false;
}

std::optional<std::uint16_t> port_argument(int argc, char** argv, std::string_view name) {
    const auto text = argument(argc, argv, name);
    if (!text) return std::nullopt;
    const long value = std::strtol(std::string(*text).c_str(), nullptr, 10);
    if (value >= 0 && value < 65536) return static_cast<std::uint16_t>(value);
    return std::nullopt;
}

// One pass of the loop, in seconds since it began.
constexpr double lobby_until = 10;
constexpr double champ_select_until = 25;
constexpr double loading_until = 30;
constexpr double game_speed = 2;  // game seconds per second
constexpr double game_until = loading_until + 300 / game_speed;
constexpr double loop_length = game_until + 10;

double loop_seconds(Clock::time_point start) {
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    return elapsed - loop_length * static_cast<double>(static_cast<long>(elapsed / loop_length));
}

// Steers the League client's phase; the live game answers from the same clock.
void play_games(FakeLeagueClient& league, FakeLiveClient& live, const std::atomic<bool>& stop) {
    const auto start = Clock::now();
    live.set_responder([start](std::size_t) {
        const double t = loop_seconds(start);
        if (t < loading_until || t >= game_until) return LiveReply{404, ""};
        return LiveReply{
            200, all_game_data_json(recorded_ranked_game((t - loading_until) * game_speed))};
    });
    std::string_view shown;
    while (!stop) {
        const double t = loop_seconds(start);
        const std::string_view phase = t < lobby_until          ? "Lobby"
                                       : t < champ_select_until ? "ChampSelect"
                                       : t < game_until         ? "InProgress"
                                                                : "EndOfGame";
        if (phase != shown) {
            league.set_phase(phase);
            shown = phase;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
}

}  // namespace

int main(int argc, char** argv) {
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // Blocked before any server thread starts, so only the wait below receives them.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    try {
        FakeBackend backend(port_argument(argc, argv, "--backend-port").value_or(48787));
        FakeTwitchHelix helix(port_argument(argc, argv, "--helix-port").value_or(48788));
        FakeTwitchAuth twitch_auth(flag(argc, argv, "--twitch-http")
                                       ? FakeTwitchAuth::Transport::Http
                                       : FakeTwitchAuth::Transport::Https,
                                   port_argument(argc, argv, "--twitch-port").value_or(0));
        FakeLeagueClient league;
        league.set_phase("ChampSelect");
        league.set_gameflow_session(gameflow_session_json(420, 11));
        league.set_champ_select(champ_select_json(1, {{1, 103, "middle"}, {2, 64, "jungle"}}));
        league.set_summoner(summoner_json("FakeStreamer", "EUW"));

        std::unique_ptr<FakeLiveClient> live;
        try {
            live = std::make_unique<FakeLiveClient>(
                port_argument(argc, argv, "--live-port").value_or(2999));
        } catch (const std::exception& error) {
            std::cerr << "live game service not started: " << error.what() << "\n";
        }

        const bool sandbox = flag(argc, argv, "--sandbox");
        std::unique_ptr<FakeWebSites> sites;
        if (sandbox) {
            backend.use_sample_channel();
            sites = std::make_unique<FakeWebSites>(
                port_argument(argc, argv, "--sites-port").value_or(48793));
        }

        plinthora::testing::TempFolder ca_folder;
        const auto ca_file = write_certificate_file(ca_folder.path());

        if (!sandbox) {
            std::cout << "Fake services are running. Point the program at them with:\n"
                      << "  PL_WORKER_URL=" << backend.base_url() << "\n"
                      << "  WINEPREFIX=" << league.wine_prefix().string() << "\n"
                      << "and build it with:\n"
                      << "  -DPLINTHORA_TWITCH_API_ORIGIN=" << helix.origin() << "\n"
                      << "  -DPLINTHORA_TWITCH_ID_ORIGIN=" << twitch_auth.origin() << "\n"
                      << "The HTTPS fakes present a certificate made now; its CA file: "
                      << ca_file.string() << "\n";
            if (live) std::cout << "Live game data on https://127.0.0.1:" << live->port() << "\n";
        }

        std::atomic<bool> stop{false};
        std::thread games;
        const bool game_loop = flag(argc, argv, "--game-loop") && live;
        if (game_loop) {
            games = std::thread([&] { play_games(league, *live, stop); });
            if (!sandbox) {
                std::cout << "A ranked game replays on a loop of " << loop_length << " s.\n";
            }
        }
        if (const auto env_file = argument(argc, argv, "--env-file")) {
            const std::string path(*env_file);
            const std::string partial = path + ".part";
            std::ofstream(partial) << "PL_WORKER_URL=" << backend.base_url() << "\n"
                                   << "WINEPREFIX=" << league.wine_prefix().string() << "\n";
            std::rename(partial.c_str(), path.c_str());
        }
        if (sandbox) {
            std::cout << "Sandbox stand-ins on 127.0.0.1: backend :" << backend.port()
                      << ", Twitch :" << twitch_auth.port() << " :" << helix.port()
                      << ", web sites :" << sites->port();
            if (live) {
                std::cout << ", live game :" << live->port()
                          << (game_loop ? " (a ranked game on a loop)" : "");
            }
            std::cout << ", League client in " << league.wine_prefix().string()
                      << "; they stop with the window." << std::endl;
        } else {
            std::cout << "Ctrl+C stops them." << std::endl;
        }

        int received = 0;
        sigwait(&stop_signals, &received);
        stop = true;
        if (games.joinable()) games.join();
        if (!sandbox) std::cout << "stopping" << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "could not start the fakes: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
