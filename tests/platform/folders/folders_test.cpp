#include "platform/folders/folders.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace plinthora::platform::folders {
namespace {

// Sets or unsets one variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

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
