#include "platform/autostart/autostart.hpp"

#include "support/main_loop.hpp"
#include "support/scoped_env.hpp"
#include "support/shell_quote.hpp"
#include "support/temp_folder.hpp"

#include <gio/gdesktopappinfo.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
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

// An executable file at the path: a program the session can start.
void make_program(const fs::path& path, std::string_view script = "#!/bin/sh\n") {
    write_file(path, script);
    fs::permissions(path, fs::perms::owner_all);
}

// A configuration folder of the test's own, the registration's place inside it, and a program.
class AutostartFolder : public ::testing::Test {
protected:
    void SetUp() override { make_program(program); }

    TempFolder temp;
    ScopedEnv config{"XDG_CONFIG_HOME", temp.path().string().c_str()};
    fs::path entry_file = temp.path() / "autostart" / "Plinthora.desktop";
    fs::path program = temp.path() / "bin" / "plinthora";
    AutostartEntry entry{"Plinthora", program.string()};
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

// Read back as the session does: the file's string value, then split into arguments. Every
// path comes back as the one argument it was.
TEST_F(AutostartFolder, EnableWritesAnEntryWhoseExecReadsBackAsExactlyThePath) {
    for (const std::string name :
         {"plinthora", R"(my "odd" apps $HOME `x` 'q'/plin thora)", "tab\there/new\nline"}) {
        const fs::path path = temp.path() / "bin" / name;
        make_program(path);
        const AutostartEntry odd{"Plinthora", path.string()};
        ASSERT_TRUE(enable(odd)) << path;
        EXPECT_EQ(is_enabled(odd), true);

        GKeyFile* file = g_key_file_new();
        ASSERT_TRUE(g_key_file_load_from_file(file, entry_file.c_str(), G_KEY_FILE_NONE, nullptr));
        gchar* type = g_key_file_get_string(file, "Desktop Entry", "Type", nullptr);
        gchar* name_value = g_key_file_get_string(file, "Desktop Entry", "Name", nullptr);
        gchar* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
        g_key_file_unref(file);
        EXPECT_STREQ(type, "Application");
        EXPECT_STREQ(name_value, "Plinthora");
        ASSERT_NE(exec, nullptr);
        gint argc = 0;
        gchar** argv = nullptr;
        ASSERT_TRUE(g_shell_parse_argv(exec, &argc, &argv, nullptr)) << exec;
        g_free(type);
        g_free(name_value);
        g_free(exec);
        ASSERT_EQ(argc, 1);
        EXPECT_EQ(argv[0], path.string());
        g_strfreev(argv);
    }
}

// The session's launchers look the program up before they expand "%%" (and systemd's unescapes
// a backslash twice): from such a path no entry would start anything, so none is written and
// the switch reads off. So does a path that names no program (bytes that were not UTF-8 come
// out replaced, and the replaced path names nothing).
TEST_F(AutostartFolder, APathTheSessionCannotStartFailsTheEnable) {
    for (const std::string name : {"100%", "%u", R"(back\slash)", "gone"}) {
        const fs::path path = temp.path() / "bin" / name / "plinthora";
        if (std::string_view(name) != "gone") make_program(path);
        const AutostartEntry odd{"Plinthora", path.string()};
        EXPECT_FALSE(enable(odd)) << name;
        EXPECT_FALSE(fs::exists(entry_file)) << name;
        // One written for it all the same (by an earlier version) reads off.
        write_file(entry_file, "[Desktop Entry]\nExec=" + exec_value(odd.path) + "\n");
        EXPECT_EQ(is_enabled(odd), false) << name;
        fs::remove(entry_file);
    }
    const fs::path raw = temp.path() / "bin" / "caf\xE9" / "plinthora";
    make_program(raw);
    gchar* valid = g_utf8_make_valid(raw.c_str(), -1);
    const AutostartEntry mangled{"Plinthora", valid};
    g_free(valid);
    EXPECT_FALSE(enable(mangled));
    EXPECT_FALSE(fs::exists(entry_file));
    write_file(entry_file, "[Desktop Entry]\nExec=" + exec_value(mangled.path) + "\n");
    EXPECT_EQ(is_enabled(mangled), false);
}

// The session's own launchers start exactly the program from the entry: GLib's, and systemd's
// autostart generator (where it is installed) makes a unit that runs it.
TEST_F(AutostartFolder, TheDesktopLaunchersStartTheProgramFromTheEntry) {
    const fs::path marker = temp.path() / "launched";
    const fs::path odd = temp.path() / "my \"odd\" apps $HOME `x` 'q'" / "plin\tthora";
    make_program(odd, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$0\" > '" + marker.string() + "'\n");
    const AutostartEntry entry{"Plinthora", odd.string()};
    ASSERT_TRUE(enable(entry));

    GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(entry_file.c_str());
    ASSERT_NE(info, nullptr);
    GError* error = nullptr;
    ASSERT_TRUE(g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error))
        << (error != nullptr ? error->message : "");
    g_object_unref(info);
    ASSERT_TRUE(testing::wait_for([&] { return fs::exists(marker) && fs::file_size(marker) > 0; }));
    EXPECT_EQ(read_file(marker), "0|" + odd.string());

    const fs::path generator = "/usr/lib/systemd/user-generators/systemd-xdg-autostart-generator";
    if (!fs::exists(generator)) GTEST_SKIP() << "no systemd autostart generator here";
    const fs::path units = temp.path() / "units";
    for (const char* dir : {"normal", "early", "late"}) fs::create_directories(units / dir);
    const std::string command =
        "XDG_CONFIG_HOME=" + testing::shell_quoted(temp.path().string()) +
        " XDG_CONFIG_DIRS=" + testing::shell_quoted((temp.path() / "none").string()) + " " +
        generator.string() + " " + testing::shell_quoted((units / "normal").string()) + " " +
        testing::shell_quoted((units / "early").string()) + " " +
        testing::shell_quoted((units / "late").string()) + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string unit = read_file(units / "late" / "app-Plinthora@autostart.service");
    ASSERT_FALSE(unit.empty()) << "the generator refused the entry";
    const std::size_t at = unit.find("\nExecStart=");
    ASSERT_NE(at, std::string::npos);
    const std::string line = unit.substr(at + 11, unit.find('\n', at + 1) - at - 11);
    // The unit's own quoting: a backslash before a character, \t for a tab.
    std::string unquoted;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
            unquoted += line[i] == 't' ? '\t' : line[i];
        } else {
            unquoted += line[i];
        }
    }
    EXPECT_EQ(unquoted, ":\"" + odd.string() + "\"") << line;
}

TEST_F(AutostartFolder, DisableRemovesTheEntryAndAMissingOneIsRemovedAlready) {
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

TEST_F(AutostartFolder, ReadsAsOnOnlyForAReadableEntryThatStartsThisProgramAndIsNotSwitchedOff) {
    const std::string exec = "Exec=" + program.string() + "\n";
    const std::string quoted = "Exec=\"" + program.string() + "\"\n";
    const fs::path other = temp.path() / "old" / "plinthora";
    make_program(other);
    struct Case {
        std::string text;
        bool enabled;
    };
    const std::vector<Case> cases = {
        {"[Desktop Entry]\nType=Application\n" + exec, true},
        {"[Desktop Entry]\n" + quoted + "X-GNOME-Autostart-enabled=true\nHidden=false\n", true},
        {"[Desktop Entry]\n" + exec + "Hidden=true\n", false},
        {"[Desktop Entry]\n" + exec + "X-GNOME-Autostart-enabled=false\n", false},
        // Left for the program at its old place, or for another one.
        {"[Desktop Entry]\nExec=\"" + other.string() + "\"\n", false},
        {"[Desktop Entry]\nExec=/x\n", false},
        {"[Desktop Entry]\nExec=\"" + program.string() + "x\"\n", false},
        {"[Desktop Entry]\nExec=\"" + program.string() + "\n", false},  // unclosed quote
        {"[Desktop Entry]\nType=Application\n", false},
        {"[Desktop Entry]\nExec=\n", false},
        {"[Other]\n" + exec, false},
        {"not a desktop entry", false},
        {"", false},
    };
    for (const auto& c : cases) {
        write_file(entry_file, c.text);
        EXPECT_EQ(is_enabled(entry), c.enabled) << c.text;
    }
    // An entry for this path, after the program was moved away from it.
    write_file(entry_file, "[Desktop Entry]\n" + quoted);
    EXPECT_EQ(is_enabled(entry), true);
    fs::rename(program, other);
    EXPECT_EQ(is_enabled(entry), false);
}

TEST_F(AutostartFolder, SomethingElseInTheEntrysPlaceReadsOffWithoutBlocking) {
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
    EXPECT_FALSE(enable(entry));
    EXPECT_EQ(is_enabled(entry), false);
    EXPECT_EQ(is_enabled(entry), false);
}

TEST(AutostartPlace, ARelativeConfigFolderIsIgnoredForTheHomeDefault) {
    const TempFolder home;
    const ScopedEnv home_env("HOME", home.path().string().c_str());
    const ScopedEnv config("XDG_CONFIG_HOME", "relative/config");
    const fs::path program = home.path() / "plinthora";
    make_program(program);
    const AutostartEntry entry{"Plinthora", program.string()};
    ASSERT_TRUE(enable(entry));
    EXPECT_TRUE(fs::exists(home.path() / ".config" / "autostart" / "Plinthora.desktop"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "relative"));
    EXPECT_EQ(is_enabled(entry), true);
    EXPECT_TRUE(disable(entry));
}

}  // namespace
}  // namespace plinthora::platform::autostart
