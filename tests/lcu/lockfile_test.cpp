#include "lcu/lockfile.hpp"

#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>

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

}  // namespace
}  // namespace plinthora::lcu
