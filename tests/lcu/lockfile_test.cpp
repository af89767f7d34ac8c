#include "lcu/lockfile.hpp"

#include "support/main_loop.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace plinthora::lcu {
namespace {

struct ParseCase {
    std::string text;
    std::optional<std::uint16_t> port;  // nothing: no connection
    std::string password;
};

TEST(ParseLockfile, TakesThePortAndPasswordOrNothing) {
    const std::vector<ParseCase> cases = {
        {"LeagueClient:1234:54321:s3cr3t:https", 54321, "s3cr3t"},
        {"a:b:443:pw:https:extra:more", 443, "pw"},
        {"  \r\n\tLeagueClient:1:8080:pw:https \n", 8080, "pw"},
        {"\xE2\x80\x83x:1:8080:pw:https\xC2\xA0", 8080, "pw"},  // Unicode blanks trimmed
        {"x:1:+443:pw:https", 443, "pw"},
        {"x:1:0:pw:https", 0, "pw"},
        {"x:1:65535:pw:https", 65535, "pw"},
        {"x:1:00080:pw:https", 80, "pw"},
        {"x:1:80::https", 80, ""},
        {"x:1:80:p w\xC3\xA9:https", 80, "p w\xC3\xA9"},
        {"x:1:80:pw:", 80, "pw"},
        {"x:1:80:pw", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"::::", std::nullopt, ""},
        {"x:1:-1:pw:https", std::nullopt, ""},
        {"x:1:65536:pw:https", std::nullopt, ""},
        {"x:1:99999999999999999999:pw:https", std::nullopt, ""},
        {"x:1:12a:pw:https", std::nullopt, ""},
        {"x:1:+:pw:https", std::nullopt, ""},
        {"x:1:++1:pw:https", std::nullopt, ""},
        {"x:1: 80:pw:https", std::nullopt, ""},
        {"x:1::pw:https", std::nullopt, ""},
        {"x:1:\xD9\xA3:pw:https", std::nullopt, ""},  // a non-ASCII digit
    };
    for (const ParseCase& c : cases) {
        const std::optional<LcuConnection> connection = parse_lockfile(c.text);
        ASSERT_EQ(connection.has_value(), c.port.has_value()) << c.text;
        if (!connection) continue;
        EXPECT_EQ(connection->port, *c.port) << c.text;
        EXPECT_EQ(connection->password, c.password) << c.text;
    }
}

TEST(LockfileCandidates, AreTheThreeInstallFoldersUnderTheWineDriveInOrder) {
    const std::vector<std::filesystem::path> candidates = lockfile_candidates("/p");
    const std::vector<std::filesystem::path> expected = {
        "/p/drive_c/Riot Games/League of Legends/lockfile",
        "/p/drive_c/Program Files/Riot Games/League of Legends/lockfile",
        "/p/drive_c/Program Files (x86)/Riot Games/League of Legends/lockfile",
    };
    EXPECT_EQ(candidates, expected);
}

using testing::ScopedEnv;

TEST(DefaultWinePrefix, IsWineprefixElseDotWineInHome) {
    {
        const ScopedEnv prefix("WINEPREFIX", "/games/prefix");
        const ScopedEnv home("HOME", "/home/s");
        EXPECT_EQ(default_wine_prefix(), std::filesystem::path("/games/prefix"));
        EXPECT_EQ(
            default_lockfile_candidates().front(),
            std::filesystem::path("/games/prefix/drive_c/Riot Games/League of Legends/lockfile"));
    }
    {
        const ScopedEnv prefix("WINEPREFIX", nullptr);
        const ScopedEnv home("HOME", "/home/s");
        EXPECT_EQ(default_wine_prefix(), std::filesystem::path("/home/s/.wine"));
    }
    {
        const ScopedEnv prefix("WINEPREFIX", "");
        const ScopedEnv home("HOME", nullptr);
        EXPECT_TRUE(default_wine_prefix().empty());
        EXPECT_TRUE(default_lockfile_candidates().empty());
    }
}

class ReadLockfile : public ::testing::Test {
protected:
    void write(std::size_t folder, std::string_view text) {
        const std::filesystem::path path = candidates_.at(folder);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    testing::TempFolder prefix_;
    std::vector<std::filesystem::path> candidates_ = lockfile_candidates(prefix_.path());
};

TEST_F(ReadLockfile, NoFileGivesNoConnection) {
    EXPECT_FALSE(read_lockfile(candidates_));
}

TEST_F(ReadLockfile, TheFirstReadableFolderWins) {
    write(1, "x:1:2001:second:https");
    write(2, "x:1:2002:third:https");
    EXPECT_EQ(read_lockfile(candidates_)->port, 2001);
    write(0, "x:1:2000:first:https");
    EXPECT_EQ(read_lockfile(candidates_)->port, 2000);
}

TEST_F(ReadLockfile, UnreadableOrNonUtf8MovesOnToTheNext) {
    std::filesystem::create_directories(candidates_[0]);  // a folder where the file should be
    write(1, "x:1:2001:\xFF\xFE:https");
    write(2, "x:1:2002:third:https");
    const std::optional<LcuConnection> connection = read_lockfile(candidates_);
    ASSERT_TRUE(connection);
    EXPECT_EQ(connection->port, 2002);
}

TEST_F(ReadLockfile, AReadableButMalformedFileEndsTheSearch) {
    write(0, "x:1:2000:four-parts");
    write(1, "x:1:2001:second:https");
    EXPECT_FALSE(read_lockfile(candidates_));
}

// The lockfile lies in a folder other programs write: what is put there in the file's place
// must neither freeze the caller (it reads on the main loop) nor cost it more than a small read.
TEST_F(ReadLockfile, AFileLargerThanOneMebibyteMovesOnToTheNext) {
    constexpr std::size_t mebibyte = 1024 * 1024;
    const std::string line = "x:1:2000:first:https";
    write(1, "x:1:2001:second:https");
    write(0, line + std::string(mebibyte - line.size(), ' '));
    EXPECT_EQ(read_lockfile(candidates_)->port, 2000);
    write(0, line + std::string(mebibyte - line.size() + 1, ' '));
    EXPECT_EQ(read_lockfile(candidates_)->port, 2001);

    write(0, line);
    ASSERT_EQ(::truncate(candidates_[0].c_str(), off_t{2} << 30), 0);  // sparse: costs no disk
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(read_lockfile(candidates_)->port, 2001);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
}

// A pipe swapped in for the file, again and again, between any look at it and its opening: a
// writer holds the pipe open, so reading it would block until the writer goes.
TEST_F(ReadLockfile, APipeSwappedInNeverBlocksTheRead) {
    const std::filesystem::path folder = candidates_[0].parent_path();
    std::filesystem::create_directories(folder);
    const std::filesystem::path regular = folder / "regular";
    const std::filesystem::path pipe = folder / "pipe";
    std::ofstream(regular, std::ios::binary) << "x:1:2000:first:https";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int writer = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::link(regular.c_str(), candidates_[0].c_str()), 0);

    std::atomic<bool> stop{false};
    std::thread swapper([&] {
        const std::string target = candidates_[0].string();
        while (!stop) {
            ::link(pipe.c_str(), (target + ".p").c_str());
            ::rename((target + ".p").c_str(), target.c_str());
            ::link(regular.c_str(), (target + ".r").c_str());
            ::rename((target + ".r").c_str(), target.c_str());
        }
    });
    std::atomic<bool> done{false};
    std::atomic<int> odd{0};
    std::thread reader([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < until) {
            const std::optional<LcuConnection> read = read_lockfile(candidates_);
            if (read && read->port != 2000) ++odd;
        }
        done = true;
    });
    const bool finished = testing::wait_for([&] { return done.load(); }, std::chrono::seconds(3));
    stop = true;
    swapper.join();
    ::close(writer);  // frees a reader stuck on the pipe
    reader.join();
    EXPECT_TRUE(finished) << "a read blocked on the pipe";
    EXPECT_EQ(odd, 0);
}

}  // namespace
}  // namespace plinthora::lcu
