// A build against the stand-ins beside a real installation on the same desktop. Started as the
// sandbox starts it, it signs in, pairs, quits, continues on the next start and signs out, all in
// a keyring of its own; started directly, on the desktop's own keyring and data folder, it keeps
// its credentials and files under names of its own. Either way the real installation's two
// entries and its files stay as they were. The sandbox's keyring script opens no data folder
// but a sandbox's.
#include "e2e/machine.hpp"
#include "storage/records.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace plinthora::e2e {
namespace {

const std::string real_refresh_token = "real-installation-refresh-token";
const std::string real_ingest_secret = "0123456789abcdef0123456789abcdef";

bool any_request_carries(const fakes::FakeBackend& backend, const std::string& text) {
    for (const auto& request : backend.requests()) {
        if (request.body.find(text) != std::string::npos) return true;
        for (const auto& header : request.headers) {
            if (header.second.find(text) != std::string::npos) return true;
        }
    }
    return false;
}

// A real installation's credentials in the desktop's keyring and its settings files.
class RealInstallation {
public:
    explicit RealInstallation(const Machine& machine) : machine_(machine) {
        machine.store_credentials(Installation::Real, real_refresh_token, real_ingest_secret);
        const auto folder = machine.app_folder(Installation::Real);
        std::filesystem::create_directories(folder);
        files_ = {
            {"profile.json",
             storage::write_cached_profile_json(
                 {"9001", "RealStreamer", "realstreamer", "R", "", 1'764'579'600'000})},
            {"locale.txt", "de"},
            {"stream_delay.txt", "4"},
            {"chat.json", R"({"lock":false,"open":false,"resolve":false,"enabled":false})"},
        };
        for (const auto& [name, text] : files_) {
            std::ofstream(folder / name, std::ios::binary) << text;
        }
    }

    void expect_unchanged() const {
        EXPECT_EQ(machine_.stored_refresh_token(Installation::Real), real_refresh_token);
        EXPECT_EQ(machine_.stored_ingest_secret(Installation::Real), real_ingest_secret);
        std::size_t count = 0;
        for (const auto& entry :
             std::filesystem::directory_iterator(machine_.app_folder(Installation::Real))) {
            const auto name = entry.path().filename().string();
            ASSERT_TRUE(files_.contains(name)) << name << " was written";
            std::ifstream in(entry.path(), std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), files_.at(name)) << name;
            ++count;
        }
        EXPECT_EQ(count, files_.size());
    }

private:
    const Machine& machine_;
    std::map<std::string, std::string> files_;
};

TEST(SandboxE2e, StartedDirectlyItNeverReadsOrTouchesARealInstallation) {
    Machine machine;
    StandIns stand_ins;
    const RealInstallation real(machine);
    // The desktop's own keyring and data folder, as when the build is started by hand.
    Program program(machine, stand_ins, Launch::Plain);

    // The real installation's account and language are not its own: the first-time view, in
    // English.
    ASSERT_TRUE(program.wait_for_element(".login .login__pitch", 30s)) << program.output();
    EXPECT_FALSE(program.has_element(".login__profile"));
    EXPECT_EQ(program.text_of(".btn-twitch .btn-twitch__lbl"), "Sign in with Twitch");
    ASSERT_TRUE(sign_in_through_browser(program)) << program.output();
    stand_ins.league.set_phase("ChampSelect");
    ASSERT_TRUE(wait_for_card(program, "Champ Select"));
    ASSERT_TRUE(becomes([&] { return stand_ins.backend.requests_to("/v1/pair").size(); }, 1u, 10s));
    ASSERT_TRUE(becomes([&] { return machine.stored_ingest_secret().has_value(); }, true, 10s));
    EXPECT_EQ(machine.stored_refresh_token(), "fake-refresh-token");
    EXPECT_EQ(machine.stored_ingest_secret(), stand_ins.backend.pairing_secret());
    EXPECT_TRUE(std::filesystem::exists(machine.app_folder() / "profile.json"));
    real.expect_unchanged();

    stand_ins.league.set_phase("Lobby");
    ASSERT_TRUE(wait_for_card(program, "Client Detected"));
    ASSERT_TRUE(sign_out_through_settings(program)) << program.output();
    EXPECT_EQ(machine.stored_refresh_token(), std::nullopt);
    EXPECT_EQ(machine.stored_ingest_secret(), std::nullopt);
    ASSERT_TRUE(program.click(".title-bar__ctrl--close"));
    EXPECT_EQ(program.wait_exit(10s), 0) << program.output();

    real.expect_unchanged();
    EXPECT_FALSE(any_request_carries(stand_ins.backend, real_refresh_token));
}

TEST(SandboxE2e, SignInAndOutNeverTouchARealInstallationsCredentials) {
    Machine machine;
    StandIns stand_ins;
    const RealInstallation real(machine);
    {
        Program first(machine, stand_ins, Launch::Sandboxed);
        ASSERT_TRUE(sign_in_through_browser(first)) << first.output();
        // A round opens, so the channel pairs and its signing secret is stored too.
        stand_ins.league.set_phase("ChampSelect");
        ASSERT_TRUE(wait_for_card(first, "Champ Select"));
        ASSERT_TRUE(
            becomes([&] { return stand_ins.backend.requests_to("/v1/pair").size(); }, 1u, 10s));
        stand_ins.league.set_phase("Lobby");
        ASSERT_TRUE(wait_for_card(first, "Client Detected"));
        real.expect_unchanged();
        ASSERT_TRUE(first.click(".title-bar__ctrl--close"));
        ASSERT_EQ(first.wait_exit(10s), 0) << first.output();
    }
    EXPECT_TRUE(std::filesystem::exists(machine.data_home() / "keyrings/login.keyring"));

    // Its own keyring kept its own sign-in: the next start continues with the stand-in token.
    Program second(machine, stand_ins, Launch::Sandboxed);
    ASSERT_TRUE(second.wait_for_element(".login .login__profile", 30s)) << second.output();
    ASSERT_TRUE(second.click(".btn-twitch"));
    ASSERT_TRUE(second.wait_for_element(".nav", 15s));
    const auto refreshes = stand_ins.backend.requests_to("/v1/auth/refresh");
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_NE(refreshes[0].body.find("fake-refresh-token"), std::string::npos);

    ASSERT_TRUE(sign_out_through_settings(second)) << second.output();
    ASSERT_TRUE(becomes([&] { return stand_ins.backend.requests_to("/v1/session/revoke").size(); },
                        1u, 5s));
    ASSERT_TRUE(second.click(".title-bar__ctrl--close"));
    EXPECT_EQ(second.wait_exit(10s), 0) << second.output();

    real.expect_unchanged();
    EXPECT_FALSE(any_request_carries(stand_ins.backend, real_refresh_token));
}

// The keyring script, started with a data folder that is not a sandbox's: refused before any
// keyring opens there.
TEST(SandboxE2e, TheKeyringScriptOpensOnlyASandboxsDataFolder) {
    const testing::TempFolder temp;
    const auto desktop = temp.path() / "home/.local/share";
    const auto sandbox = temp.path() / "sandbox/data";
    std::filesystem::create_directories(desktop);
    std::filesystem::create_directories(sandbox);
    std::ofstream(sandbox / ".plinthora-sandbox") << "sandbox\n";
    const auto run = [&](const std::string& data_home) {
        const std::string command =
            "env -u XDG_DATA_HOME HOME='" + (temp.path() / "home").string() + "' " + data_home +
            " /bin/bash '" + sandbox_keyring_script().string() + "' /bin/true >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run(""), 2);
    EXPECT_EQ(run("XDG_DATA_HOME=relative/data"), 2);
    EXPECT_EQ(run("XDG_DATA_HOME='" + desktop.string() + "'"), 2);
    EXPECT_EQ(run("XDG_DATA_HOME='" + (temp.path() / "missing").string() + "'"), 2);
    EXPECT_FALSE(std::filesystem::exists(desktop / "keyrings"));
    EXPECT_EQ(run("XDG_DATA_HOME='" + sandbox.string() + "'"), 0);
    EXPECT_TRUE(std::filesystem::exists(sandbox / "keyrings"));
}

}  // namespace
}  // namespace plinthora::e2e
