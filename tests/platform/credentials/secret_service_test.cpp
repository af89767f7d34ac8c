// The credential store with no Secret Service at all: every call returns at once, loads are
// absent, writes are dropped and nothing lands in a file.
#include "platform/credentials/credentials.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

// Passed to posix_spawnp so that dbus-daemon inherits the test's environment.
extern char** environ;

namespace plinthora::platform::credentials {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using testing::ScopedEnv;

// Every call of the store comes back quickly and empty-handed, and writes no file.
void expect_unavailable(const fs::path& data_home) {
    auto store = system_store("PlinthoraTest");
    const auto start = Clock::now();
    store->store("twitch_refresh_token", "secret-value");
    EXPECT_EQ(store->load("twitch_refresh_token"), std::nullopt);
    store->remove("twitch_refresh_token");
    EXPECT_EQ(store->load("ingest_secret"), std::nullopt);
    // All four calls together get under 900 ms. A missing Secret Service must be noticed quickly
    // rather than after a bus timeout.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(900));
    // Writes are dropped, not saved into a file under the data folder as a fallback.
    EXPECT_TRUE(fs::is_empty(data_home));
}

TEST(SecretServiceUnavailable, NoSessionBus) {
    testing::TempFolder temp;
    // std::nullopt unsets the variable for this scope. DISPLAY is cleared as well, so there is no
    // X display to find a bus through.
    const ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    // The runtime folder is the empty temp folder, so no bus socket exists at its usual place
    // inside it.
    const ScopedEnv runtime("XDG_RUNTIME_DIR", temp.path().string());
    const ScopedEnv data("XDG_DATA_HOME", (temp.path() / "data").string());
    const ScopedEnv display("DISPLAY", std::nullopt);
    fs::create_directories(temp.path() / "data");
    expect_unavailable(temp.path() / "data");
}

TEST(SecretServiceUnavailable, BusAddressWithNothingBehindIt) {
    testing::TempFolder temp;
    // No socket exists at this path, so connecting fails at once instead of waiting.
    const ScopedEnv bus("DBUS_SESSION_BUS_ADDRESS",
                        "unix:path=" + (temp.path() / "no-bus").string());
    const ScopedEnv data("XDG_DATA_HOME", (temp.path() / "data").string());
    fs::create_directories(temp.path() / "data");
    expect_unavailable(temp.path() / "data");
}

// A session bus of the test's own that can start no services at all.
class BareBus {
public:
    explicit BareBus(const fs::path& folder) : socket_(folder / "bus") {
        const fs::path config = folder / "bus.conf";
        // The configuration is a session bus on its own socket, with EXTERNAL authentication and
        // an allow-all policy. It names no service folders, so no Secret Service can be activated
        // on it.
        std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus "
                                 "Configuration 1.0//EN\" "
                                 "\"http://www.freedesktop.org/standards/dbus/1.0/"
                                 "busconfig.dtd\">\n"
                                 "<busconfig><type>session</type><listen>unix:path="
                              << socket_.string()
                              << "</listen><auth>EXTERNAL</auth>"
                                 "<policy context=\"default\"><allow user=\"*\"/>"
                                 "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
                                 "<allow own=\"*\"/></policy></busconfig>\n";
        const std::string config_arg = "--config-file=" + config.string();
        char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>(config_arg.c_str()),
                        const_cast<char*>("--nofork"), nullptr};
        // If spawning fails, pid_ is set to -1. running() then reports false and the destructor
        // signals nothing.
        if (posix_spawnp(&pid_, "dbus-daemon", nullptr, nullptr, argv, environ) != 0) pid_ = -1;
        // Waits up to 200 × 10 ms = 2 s for the daemon to create its socket, stopping early once
        // it exists or if the spawn failed.
        for (int i = 0; i < 200 && pid_ > 0 && !fs::exists(socket_); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~BareBus() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // waitpid reaps the terminated daemon so no zombie is left behind.
            waitpid(pid_, nullptr, 0);
        }
    }
    BareBus(const BareBus&) = delete;
    BareBus& operator=(const BareBus&) = delete;

    // Both checks matter: the daemon may have started but not created its socket within the 2 s
    // wait.
    bool running() const { return pid_ > 0 && fs::exists(socket_); }
    std::string address() const { return "unix:path=" + socket_.string(); }

private:
    fs::path socket_;
    pid_t pid_ = -1;
};

TEST(SecretServiceUnavailable, BusWithoutSecretService) {
    testing::TempFolder temp;
    const BareBus bus(temp.path());
    if (!bus.running()) GTEST_SKIP() << "dbus-daemon is not available";
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.address());
    const ScopedEnv data("XDG_DATA_HOME", (temp.path() / "data").string());
    fs::create_directories(temp.path() / "data");
    expect_unavailable(temp.path() / "data");
}

// A socket that takes connections and never says a word, like a bus daemon that has hung.
class SilentSocket {
public:
    explicit SilentSocket(const fs::path& path) : path_(path) {
        // SOCK_CLOEXEC keeps this descriptor out of any child process the test starts.
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string text = path.string();
        // The zero-initialised address supplies the closing NUL, so the path must be shorter than
        // sun_path.
        if (fd_ < 0 || text.size() >= sizeof address.sun_path) return;
        text.copy(address.sun_path, text.size());
        // The kernel completes connections up to the backlog without accept, so a client connects
        // and then waits for a handshake reply that never comes.
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(fd_, 16) != 0) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~SilentSocket() {
        if (fd_ >= 0) close(fd_);
    }
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;

    bool listening() const { return fd_ >= 0; }
    std::string address() const { return "unix:path=" + path_.string(); }

private:
    fs::path path_;
    int fd_ = -1;
};

TEST(SecretServiceUnavailable, HungBusCannotHangTheCaller) {
    testing::TempFolder temp;
    const SilentSocket bus(temp.path() / "bus");
    ASSERT_TRUE(bus.listening());
    const ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.address());
    const ScopedEnv data("XDG_DATA_HOME", (temp.path() / "data").string());
    fs::create_directories(temp.path() / "data");
    auto store = system_store("PlinthoraTest");
    const auto start = Clock::now();
    EXPECT_EQ(store->load("twitch_refresh_token"), std::nullopt);
    // The 3 s limit per call means each call must give up on a timeout of its own rather than
    // block on the silent peer.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    const auto second = Clock::now();
    store->store("twitch_refresh_token", "secret-value");
    EXPECT_LT(Clock::now() - second, std::chrono::seconds(3));
    // Even after the connection stalls, the store writes nothing into the data folder.
    EXPECT_TRUE(fs::is_empty(temp.path() / "data"));
}

}  // namespace
}  // namespace plinthora::platform::credentials
