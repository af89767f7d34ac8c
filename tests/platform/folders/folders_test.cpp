/*
 * Checks how local_app_data and config_home choose the user's data and config folders from
 * XDG_DATA_HOME, XDG_CONFIG_HOME and HOME. Each ScopedEnv sets a variable, or removes it when
 * given nullptr, inside its block. The blocks change the variables between calls, so the functions
 * must read the environment at every call and never reuse an earlier answer. Only absolute base
 * folders are taken; any other value falls back to the default under HOME.
 */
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
        // A set, absolute XDG_DATA_HOME wins over HOME and is used as it stands, with nothing
        // appended.
        EXPECT_EQ(local_app_data(), std::filesystem::path("/data/home"));
    }
    {
        // An empty value counts as unset, so the HOME default applies.
        const ScopedEnv data("XDG_DATA_HOME", "");
        const ScopedEnv home("HOME", "/home/u");
        EXPECT_EQ(local_app_data(), std::filesystem::path("/home/u/.local/share"));
    }
    {
        const ScopedEnv data("XDG_DATA_HOME", nullptr);
        // HOME differs from the block above, which shows the value is read again at this call.
        const ScopedEnv home("HOME", "/home/v");
        EXPECT_EQ(local_app_data(), std::filesystem::path("/home/v/.local/share"));
    }
    {
        // Without HOME the account's home folder from the user database is used.
        const ScopedEnv data("XDG_DATA_HOME", nullptr);
        const ScopedEnv home("HOME", nullptr);
        // With neither variable set, the result may be empty. So only a found folder is checked,
        // and only its last component, since the account's home differs from machine to machine.
        const auto folder = local_app_data();
        if (folder) {
            EXPECT_EQ(folder->filename(), "share");
        }
    }
}

// A relative base folder would land wherever the program was started from: it is ignored.
TEST(BaseFolders, RelativeValuesAreIgnoredForTheHomeDefault) {
    const ScopedEnv home("HOME", "/home/u");
    // Each value is not absolute: a bare name, dot paths, a tilde the functions do not expand, and
    // a leading space before the slash.
    for (const char* value : {"relative/data", "./data", "~/data", "../share", " /data"}) {
        const ScopedEnv data("XDG_DATA_HOME", value);
        const ScopedEnv config("XDG_CONFIG_HOME", value);
        EXPECT_EQ(local_app_data(), std::filesystem::path("/home/u/.local/share")) << value;
        EXPECT_EQ(config_home(), std::filesystem::path("/home/u/.config")) << value;
    }
    const ScopedEnv data("XDG_DATA_HOME", "/d");
    const ScopedEnv config("XDG_CONFIG_HOME", "/c/conf");
    // Absolute values are taken verbatim for both base folders.
    EXPECT_EQ(local_app_data(), std::filesystem::path("/d"));
    EXPECT_EQ(config_home(), std::filesystem::path("/c/conf"));
    // Removing only XDG_CONFIG_HOME brings back its HOME default while XDG_DATA_HOME stays set.
    const ScopedEnv unset("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(config_home(), std::filesystem::path("/home/u/.config"));
}

}  // namespace
}  // namespace plinthora::platform::folders
