#include "platform/folders/folders.hpp"

#include "support/scoped_env.hpp"

#include <gtest/gtest.h>

namespace plinthora::platform::folders {
namespace {

using testing::ScopedEnv;

TEST(LocalAppData, DataHomeFirstThenHomeShareAndReadAtEachCall) {
    {
        const ScopedEnv data("XDG_DATA_HOME", "/data/home");
        const ScopedEnv home("HOME", "/home/u");
        EXPECT_EQ(local_app_data(), std::filesystem::path("/data/home"));
    }
    {
        const ScopedEnv data("XDG_DATA_HOME", "");
        const ScopedEnv home("HOME", "/home/u");
        EXPECT_EQ(local_app_data(), std::filesystem::path("/home/u/.local/share"));
    }
    {
        const ScopedEnv data("XDG_DATA_HOME", nullptr);
        const ScopedEnv home("HOME", "/home/v");
        EXPECT_EQ(local_app_data(), std::filesystem::path("/home/v/.local/share"));
    }
    {
        // Without HOME the account's home folder from the user database is used.
        const ScopedEnv data("XDG_DATA_HOME", nullptr);
        const ScopedEnv home("HOME", nullptr);
        const auto folder = local_app_data();
        if (folder) {
            EXPECT_EQ(folder->filename(), "share");
        }
    }
}

}  // namespace
}  // namespace plinthora::platform::folders
