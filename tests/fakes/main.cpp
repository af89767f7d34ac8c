// Starts every fake service on loopback and keeps them running until interrupted, as a sandbox
// for running the program by hand:
//
//   plinthora_fakes [--backend-port N] [--helix-port N] [--live-port N]   (0: a free port)
//
// It prints the environment and build settings that point the program at the fakes.
#include "fakes/fake_backend.hpp"
#include "fakes/fake_league_client.hpp"
#include "fakes/fake_live_client.hpp"
#include "fakes/fake_twitch_auth.hpp"
#include "fakes/fake_twitch_helix.hpp"
#include "fakes/tls.hpp"
#include "support/temp_folder.hpp"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::optional<std::uint16_t> port_argument(int argc, char** argv, std::string_view name) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (argv[i] == name) {
            const long value = std::strtol(argv[i + 1], nullptr, 10);
            if (value >= 0 && value < 65536) return static_cast<std::uint16_t>(value);
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace plinthora::fakes;
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // Blocked before any server thread starts, so only the wait below receives them.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    try {
        FakeBackend backend(port_argument(argc, argv, "--backend-port").value_or(48787));
        FakeTwitchHelix helix(port_argument(argc, argv, "--helix-port").value_or(48788));
        FakeTwitchAuth twitch_auth;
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

        plinthora::testing::TempFolder ca_folder;
        const auto ca_file = write_certificate_file(ca_folder.path());

        std::cout << "Fake services are running. Point the program at them with:\n"
                  << "  PL_WORKER_URL=" << backend.base_url() << "\n"
                  << "  WINEPREFIX=" << league.wine_prefix().string() << "\n"
                  << "and build it with:\n"
                  << "  -DPLINTHORA_TWITCH_API_ORIGIN=" << helix.origin() << "\n"
                  << "  -DPLINTHORA_TWITCH_ID_ORIGIN=" << twitch_auth.origin() << "\n"
                  << "The HTTPS fakes present a certificate made now; its CA file: "
                  << ca_file.string() << "\n";
        if (live) std::cout << "Live game data on https://127.0.0.1:" << live->port() << "\n";
        std::cout << "Ctrl+C stops them." << std::endl;

        int received = 0;
        sigwait(&stop_signals, &received);
        std::cout << "stopping" << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "could not start the fakes: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
