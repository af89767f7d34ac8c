#include "platform/autostart/autostart.hpp"

#include "support/main_loop.hpp"
#include "support/scoped_env.hpp"
#include "support/temp_folder.hpp"

#include <gio/gdesktopappinfo.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace plinthora::platform::autostart {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnv;
using testing::TempFolder;

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A configuration folder of the test's own, the registration's place inside it.
class AutostartFolder : public ::testing::Test {
protected:
    TempFolder temp;
    ScopedEnv config{"XDG_CONFIG_HOME", temp.path().string().c_str()};
    fs::path entry_file = temp.path() / "autostart" / "Plinthora.desktop";
};

TEST(AutostartEntry, NamesTheRunningProgram) {
    const std::optional<AutostartEntry> entry = autostart_entry();
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->name, "Plinthora");
    EXPECT_EQ(entry->path, fs::read_symlink("/proc/self/exe").string());
}

TEST(ExecValue, QuotesTheWholePathAndEscapesForTheCommandLineAndTheFile) {
    struct Case {
        std::string path;
        std::string exec;
    };
    const std::vector<Case> cases = {
        {"/usr/bin/plinthora", R"("/usr/bin/plinthora")"},
        {"/opt/my apps/plinthora", R"("/opt/my apps/plinthora")"},
        {R"(/a "b"/c)", R"("/a \\"b\\"/c")"},
        {"/100%/%u", R"("/100%%/%%u")"},
        {"/$HOME/`id`", R"("/\\$HOME/\\`id\\`")"},
        {R"(/back\slash)", R"("/back\\\\slash")"},
        {"/line\nbreak\ttab", R"("/line\nbreak\ttab")"},
        {"/it's", R"("/it's")"},
    };
    for (const auto& c : cases) EXPECT_EQ(exec_value(c.path), c.exec) << c.path;
}

// Read back as the session does: the file's string value, field codes expanded ("%%" is a
// literal "%"), then split into arguments. Every path comes back as the one argument it was.
TEST_F(AutostartFolder, EnableWritesAnEntryWhoseExecReadsBackAsExactlyThePath) {
    for (const std::string path :
         {"/usr/bin/plinthora", R"(/my "odd" apps/100% $HOME `x` \ 'q'/plin thora%u)",
          "/tab\there/new\nline"}) {
        const AutostartEntry entry{"Plinthora", path};
        ASSERT_TRUE(enable(entry));
        EXPECT_EQ(is_enabled(entry), true);

        GKeyFile* file = g_key_file_new();
        ASSERT_TRUE(g_key_file_load_from_file(file, entry_file.c_str(), G_KEY_FILE_NONE, nullptr));
        gchar* type = g_key_file_get_string(file, "Desktop Entry", "Type", nullptr);
        gchar* name = g_key_file_get_string(file, "Desktop Entry", "Name", nullptr);
        gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
        g_key_file_unref(file);
        EXPECT_STREQ(type, "Application");
        EXPECT_STREQ(name, "Plinthora");
        ASSERT_NE(exec, nullptr);
        std::string expanded;
        for (const char* p = exec; *p != '\0'; ++p) {
            if (p[0] == '%' && p[1] == '%') ++p;
            expanded += *p;
        }
        g_free(type);
        g_free(name);
        g_free(exec);
        gint argc = 0;
        gchar** argv = nullptr;
        ASSERT_TRUE(g_shell_parse_argv(expanded.c_str(), &argc, &argv, nullptr)) << expanded;
        ASSERT_EQ(argc, 1) << expanded;
        EXPECT_EQ(argv[0], path);
        g_strfreev(argv);
    }
}

// The session's own launcher starts exactly the program from a path with blanks and quotes.
TEST_F(AutostartFolder, TheDesktopLauncherStartsTheProgramFromTheEntry) {
    const fs::path marker = temp.path() / "launched";
    const fs::path program = temp.path() / R"(my "odd" apps $HOME `x` \ 'q')" / "plin thora";
    write_file(program, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$0\" > '" + marker.string() + "'\n");
    fs::permissions(program, fs::perms::owner_all);
    const AutostartEntry entry{"Plinthora", program.string()};
    ASSERT_TRUE(enable(entry));

    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(entry_file.c_str());
    ASSERT_NE(info, nullptr);
    GError* error = nullptr;
    ASSERT_TRUE(g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error))
        << (error != nullptr ? error->message : "");
    g_object_unref(info);
    ASSERT_TRUE(testing::wait_for([&] { return fs::exists(marker) && fs::file_size(marker) > 0; }));
    EXPECT_EQ(read_file(marker), "0|" + program.string());
}

TEST_F(AutostartFolder, DisableRemovesTheEntryAndAMissingOneIsRemovedAlready) {
    const AutostartEntry entry{"Plinthora", "/usr/bin/plinthora"};
    EXPECT_EQ(is_enabled(entry), false);
    ASSERT_TRUE(enable(entry));
    ASSERT_TRUE(fs::exists(entry_file));
    EXPECT_TRUE(disable(entry));
    EXPECT_FALSE(fs::exists(entry_file));
    EXPECT_EQ(is_enabled(entry), false);
    EXPECT_TRUE(disable(entry));
    // Enabling again replaces what another program left there.
    write_file(entry_file, "[Desktop Entry]\nHidden=true\n");
    ASSERT_TRUE(enable(entry));
    EXPECT_EQ(is_enabled(entry), true);
    EXPECT_EQ(fs::status(entry_file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST_F(AutostartFolder, ReadsAsOnOnlyForAReadableEntryWithAnExecThatIsNotSwitchedOff) {
    const AutostartEntry entry{"Plinthora", "/usr/bin/plinthora"};
    struct Case {
        std::string text;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {"[Desktop Entry]\nType=Application\nExec=/x\n", true},
        {"[Desktop Entry]\nExec=\"/x y\"\nX-GNOME-Autostart-enabled=true\nHidden=false\n", true},
        {"[Desktop Entry]\nExec=/x\nHidden=true\n", false},
        {"[Desktop Entry]\nExec=/x\nX-GNOME-Autostart-enabled=false\n", false},
        {"[Desktop Entry]\nType=Application\n", false},
        {"[Desktop Entry]\nExec=\n", false},
        {"[Other]\nExec=/x\n", false},
        {"not a desktop entry", false},
        {"", false},
    };
    for (const auto& c : cases) {
        write_file(entry_file, c.text);
        EXPECT_EQ(is_enabled(entry), c.enabled) << c.text;
    }
}

TEST_F(AutostartFolder, SomethingElseInTheEntrysPlaceReadsOffWithoutBlocking) {
    const AutostartEntry entry{"Plinthora", "/usr/bin/plinthora"};
    fs::create_directories(entry_file.parent_path());
    ASSERT_EQ(::mkfifo(entry_file.c_str(), 0600), 0);
    EXPECT_EQ(is_enabled(entry), false);
    fs::remove(entry_file);
    fs::create_directories(entry_file / "inside");
    EXPECT_EQ(is_enabled(entry), false);
    EXPECT_FALSE(enable(entry));
}

TEST_F(AutostartFolder, AFolderThatCannotBeWrittenFailsTheEnable) {
    // A file where the autostart folder should be: nothing can be created under it.
    write_file(temp.path() / "autostart", "");
    const AutostartEntry entry{"Plinthora", "/usr/bin/plinthora"};
    EXPECT_FALSE(enable(entry));
    EXPECT_EQ(is_enabled(entry), false);
    EXPECT_EQ(is_enabled(entry), false);
}

TEST(AutostartPlace, ARelativeConfigFolderIsIgnoredForTheHomeDefault) {
    const TempFolder home;
    const ScopedEnv home_env("HOME", home.path().string().c_str());
    const ScopedEnv config("XDG_CONFIG_HOME", "relative/config");
    const AutostartEntry entry{"Plinthora", "/usr/bin/plinthora"};
    ASSERT_TRUE(enable(entry));
    EXPECT_TRUE(fs::exists(home.path() / ".config" / "autostart" / "Plinthora.desktop"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "relative"));
    EXPECT_EQ(is_enabled(entry), true);
    EXPECT_TRUE(disable(entry));
}

}  // namespace
}  // namespace plinthora::platform::autostart
