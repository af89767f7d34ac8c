// The program itself: without a display it opens no window and says so by its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(Program, ExitsWithFailureWhenNoWindowCanBeOpened) {
    ASSERT_TRUE(std::filesystem::exists("plinthora")) << "the program is built beside the tests";
    const int status = std::system(
        "env -u DISPLAY -u WAYLAND_DISPLAY GDK_BACKEND=x11 ./plinthora >/dev/null 2>&1");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
