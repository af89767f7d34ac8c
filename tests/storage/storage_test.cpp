/*
 * Exercises Storage over a temporary application-data folder. Each setting has its own file in a
 * named subfolder, and that folder is created only by a save. Reads turn absence or bad content
 * into nullopt or a default, and saves replace whole files through temporaries. Credentials live
 * in a separate store shared by pointer; MemoryCredentialStore exposes its entries and the calls
 * it received.
 */
#include "storage/storage.hpp"

#include "support/memory_credential_store.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace plinthora::storage {
namespace {

namespace fs = std::filesystem;

// Members are initialised in declaration order. temp and credentials must therefore come before
// app_data and storage, which are built from them.
class StorageTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder and a fresh credential store.
    testing::TempFolder temp;
    std::shared_ptr<testing::MemoryCredentialStore> credentials =
        std::make_shared<testing::MemoryCredentialStore>();
    // A folder that does not exist yet, two levels down.
    fs::path app_data = temp.path() / "home" / "share";
    Storage storage{Location{app_data}, credentials};
    fs::path folder = app_data / "Plinthora";

    // Creates the folder first, so tests can plant files before any save; the bytes are written
    // exactly, with no newline added.
    void put(const std::string& name, const std::string& bytes) {
        fs::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // Reads the whole file in binary; a missing file gives an empty string.
    std::string contents(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Sorted so that expectations do not depend on directory order.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

const CachedProfile sample_profile{"42", "Zoë", "zoe", "Z", "https://img/z.png", 1700000000000};

// The default subfolder is "Plinthora"; a Location with a second name uses that name instead.
TEST_F(StorageTest, PathsSitInThePlinthoraFolder) {
    EXPECT_EQ(storage.profile_path(), folder / "profile.json");
    EXPECT_EQ(storage.chat_prefs_path(), folder / "chat.json");
    EXPECT_EQ(storage.stream_delay_path(), folder / "stream_delay.txt");
    EXPECT_EQ(storage.auto_update_path(), folder / "auto_update.txt");
    EXPECT_EQ(storage.locale_path(), folder / "locale.txt");
    // A build against stand-ins names a folder of its own.
    const Storage own{Location{app_data, "PlinthoraSandbox"}, credentials};
    EXPECT_EQ(own.profile_path(), app_data / "PlinthoraSandbox" / "profile.json");
}

// With no files, profile, chat and delay read nullopt, auto update reads on and the locale reads
// En. None of these reads creates app_data.
TEST_F(StorageTest, ReadsNeverCreateTheFolderWritesDo) {
    EXPECT_EQ(storage.read_cached_profile(), std::nullopt);
    EXPECT_EQ(storage.read_chat_prefs(), std::nullopt);
    EXPECT_EQ(storage.read_stream_delay(), std::nullopt);
    EXPECT_TRUE(storage.read_auto_update());
    EXPECT_EQ(storage.read_locale(), Language::En);
    EXPECT_FALSE(fs::exists(app_data));
    // The first save creates both missing levels and the subfolder.
    storage.save_stream_delay(7);
    EXPECT_EQ(contents("stream_delay.txt"), "7");
}

// With no location, every path is nullopt, saves do nothing and reads give their defaults, yet the
// credential store still works.
TEST(StorageWithoutFolder, EveryPathAbsentAndWritesSkipped) {
    auto credentials = std::make_shared<testing::MemoryCredentialStore>();
    const Storage storage(Location{std::nullopt}, credentials);
    EXPECT_EQ(storage.profile_path(), std::nullopt);
    EXPECT_EQ(storage.chat_prefs_path(), std::nullopt);
    EXPECT_EQ(storage.stream_delay_path(), std::nullopt);
    EXPECT_EQ(storage.auto_update_path(), std::nullopt);
    EXPECT_EQ(storage.locale_path(), std::nullopt);
    storage.save_cached_profile(sample_profile);
    storage.save_chat_prefs(ChatPrefs{});
    storage.save_stream_delay(3);
    storage.save_auto_update(false);
    storage.save_locale(Language::De);
    EXPECT_EQ(storage.read_cached_profile(), std::nullopt);
    EXPECT_EQ(storage.read_chat_prefs(), std::nullopt);
    EXPECT_EQ(storage.read_stream_delay(), std::nullopt);
    EXPECT_TRUE(storage.read_auto_update());
    EXPECT_EQ(storage.read_locale(), Language::En);
    // The credentials do not depend on the folder.
    storage.store_refresh_token("rt");
    EXPECT_EQ(storage.load_refresh_token(), "rt");
    storage.clear_stored_account();
    EXPECT_EQ(storage.load_refresh_token(), std::nullopt);
}

// Going by the cases: ASCII and Unicode spaces around the number are trimmed, and one plus sign
// and leading zeros are allowed. Values above 10 read as 10 up to 4294967295. Anything else reads
// absent: a sign with no digits, "-0", two numbers, a fraction, empty text, 4294967296 or more, or
// invalid UTF-8.
TEST_F(StorageTest, StreamDelayReadRule) {
    struct Case {
        std::string text;
        std::optional<std::uint32_t> minutes;
    };
    for (const Case& c : std::vector<Case>{
             {" 7 \n", 7},
             {"\t7\r\n", 7},
             {"\xC2\xA0"
              "7\xE2\x80\x83",
              7},  // Unicode spaces around
             {"15", 10},
             {"10", 10},
             {"4294967295", 10},
             {"+3", 3},
             {"007", 7},
             {"0", 0},
             {"-1", std::nullopt},
             {"-0", std::nullopt},
             {"++3", std::nullopt},
             {"+", std::nullopt},
             {"seven", std::nullopt},
             {"3 4", std::nullopt},
             {"3.0", std::nullopt},
             {"", std::nullopt},
             {"  \n", std::nullopt},
             {"4294967296", std::nullopt},
             {"99999999999999999999999", std::nullopt},
             {"5\xFF", std::nullopt},
         }) {
        put("stream_delay.txt", c.text);
        EXPECT_EQ(storage.read_stream_delay(), c.minutes) << c.text;
    }
}

// Writes are bare decimal text with no newline; 0 is stored as written.
TEST_F(StorageTest, StreamDelayWrites) {
    storage.save_stream_delay(0);
    EXPECT_EQ(contents("stream_delay.txt"), "0");
    EXPECT_EQ(storage.read_stream_delay(), 0U);
    storage.save_stream_delay(10);
    EXPECT_EQ(contents("stream_delay.txt"), "10");
    storage.save_stream_delay(7);
    EXPECT_EQ(contents("stream_delay.txt"), "7");
}

// Only "0", after trimming surrounding whitespace, turns updates off. Everything else, including
// "false", "00", an empty file and invalid UTF-8, reads on.
TEST_F(StorageTest, AutoUpdateReadRule) {
    EXPECT_TRUE(storage.read_auto_update());
    for (const char* on : {"1", "false", "00", "", "off", "0 0", "0\xFF"}) {
        put("auto_update.txt", on);
        EXPECT_TRUE(storage.read_auto_update()) << on;
    }
    for (const char* off : {"0", "0\n", " 0\r\n"}) {
        put("auto_update.txt", off);
        EXPECT_FALSE(storage.read_auto_update()) << off;
    }
    storage.save_auto_update(true);
    EXPECT_EQ(contents("auto_update.txt"), "1");
    storage.save_auto_update(false);
    EXPECT_EQ(contents("auto_update.txt"), "0");
    EXPECT_FALSE(storage.read_auto_update());
}

// Tags compare case-sensitively, so only "pt-BR" maps to Pt and "pt-br" reads En. Whitespace is
// trimmed, and unknown, empty or invalid-UTF-8 text reads En.
TEST_F(StorageTest, LocaleReadRuleAndTags) {
    struct Case {
        const char* text;
        Language language;
    };
    for (const Case& c : std::vector<Case>{
             {"pt-BR", Language::Pt},
             {"PT-br", Language::En},
             {"pt-br", Language::En},
             {" de \n", Language::De},
             {"en", Language::En},
             {"es", Language::Es},
             {"fr", Language::Fr},
             {"it", Language::It},
             {"xx", Language::En},
             {"", Language::En},
             {"de\xFF", Language::En},
         }) {
        put("locale.txt", c.text);
        EXPECT_EQ(storage.read_locale(), c.language) << c.text;
    }
    // Each language saves as exactly its tag, with no newline, and reads back as the same
    // language.
    const std::vector<std::pair<Language, std::string>> tags = {
        {Language::En, "en"}, {Language::Pt, "pt-BR"}, {Language::Es, "es"},
        {Language::De, "de"}, {Language::Fr, "fr"},    {Language::It, "it"}};
    for (const auto& [language, tag] : tags) {
        storage.save_locale(language);
        EXPECT_EQ(contents("locale.txt"), tag);
        EXPECT_EQ(storage.read_locale(), language);
    }
}

// A saved profile is stored as the same pretty JSON the record writer produces.
TEST_F(StorageTest, ProfileFileRoundTripAndReadRule) {
    storage.save_cached_profile(sample_profile);
    EXPECT_EQ(contents("profile.json"),
              "{\n  \"twitch_user_id\": \"42\",\n  \"display\": \"Zoë\",\n  \"login\": \"zoe\",\n"
              "  \"initial\": \"Z\",\n  \"avatar_url\": \"https://img/z.png\",\n"
              "  \"last_sign_in\": 1700000000000\n}");
    EXPECT_EQ(storage.read_cached_profile(), sample_profile);

    // The same read rule as read_cached_profile_json applies, including the short object and the
    // four-entry array forms.
    put("profile.json", R"({"twitch_user_id":"1","display":"D","login":"d","initial":"D"})");
    EXPECT_EQ(storage.read_cached_profile(), (CachedProfile{"1", "D", "d", "D", "", 0}));
    put("profile.json", R"(["1","D","d","D"])");
    EXPECT_EQ(storage.read_cached_profile(), (CachedProfile{"1", "D", "d", "D", "", 0}));
    // Also absent: an empty file, invalid UTF-8 inside a string, and a second value after the
    // first.
    for (const char* bad : {R"({"twitch_user_id":"1","display":"D","login":"d"})", "",
                            "{\"twitch_user_id\":\"1\",\"display\":\"\xFF\",\"login\":\"d\","
                            "\"initial\":\"D\"}",
                            R"(["1","D","d","D"] [])"}) {
        put("profile.json", bad);
        EXPECT_EQ(storage.read_cached_profile(), std::nullopt) << bad;
    }
}

// Chat preferences missing the result field read absent as a whole, not with a default filled in.
TEST_F(StorageTest, ChatPrefsFileRoundTripAndReadRule) {
    storage.save_chat_prefs(ChatPrefs{});
    EXPECT_EQ(contents("chat.json"),
              "{\n  \"master\": true,\n  \"open\": true,\n  \"locked\": true,\n"
              "  \"result\": true\n}");
    EXPECT_EQ(storage.read_chat_prefs(), ChatPrefs{});
    const ChatPrefs mixed{true, false, true, false};
    storage.save_chat_prefs(mixed);
    EXPECT_EQ(storage.read_chat_prefs(), mixed);
    put("chat.json", R"({"master":true,"open":true,"locked":true})");
    EXPECT_EQ(storage.read_chat_prefs(), std::nullopt);
}

// The 500-character profile is replaced by a shorter one, and no tail of the longer text may
// remain. Afterwards only the two real files are left.
TEST_F(StorageTest, WritesReplaceTheWholeFileAndLeaveNoTemporaries) {
    storage.save_cached_profile(CachedProfile{"1", std::string(500, 'x'), "l", "X", "", 0});
    storage.save_cached_profile(sample_profile);
    EXPECT_EQ(storage.read_cached_profile(), sample_profile);
    storage.save_chat_prefs(ChatPrefs{});
    EXPECT_EQ(listing(), (std::vector<std::string>{"chat.json", "profile.json"}));
}

// Only ".", the file's name, "." and six ASCII letters or digits, on a non-folder entry, count as
// that file's leftovers. A wrong length, a hyphen, a missing leading dot, ".bak" and a folder all
// stay.
TEST_F(StorageTest, ASaveRemovesTheTemporariesThatCrashedSavesOfItsFileLeft) {
    put(".profile.json.Ab12Cd", "half");
    put(".profile.json.000000", "");
    put(".chat.json.Zz9yX8", "other file's");
    put(".profile.json.bak", "not ours");
    put(".profile.json.Ab12Cd7", "not ours");
    put(".profile.json.Ab-2Cd", "not ours");
    put("profile.json.Ab12Cd", "not ours");
    fs::create_directories(folder / ".profile.json.Folder");
    storage.save_cached_profile(sample_profile);
    EXPECT_EQ(listing(), (std::vector<std::string>{".chat.json.Zz9yX8", ".profile.json.Ab-2Cd",
                                                   ".profile.json.Ab12Cd7", ".profile.json.Folder",
                                                   ".profile.json.bak", "profile.json",
                                                   "profile.json.Ab12Cd"}));
    // The chat save removes the chat leftover that the profile save left alone.
    storage.save_chat_prefs(ChatPrefs{});
    EXPECT_FALSE(fs::exists(folder / ".chat.json.Zz9yX8"));
    EXPECT_EQ(storage.read_cached_profile(), sample_profile);
}

// Clearing removes the refresh token and then the ingest secret from the store, and deletes
// profile.json. The other setting files stay.
TEST_F(StorageTest, ClearStoredAccountOrderAndWhatItLeaves) {
    storage.store_refresh_token("rt");
    storage.store_ingest_secret("00ff");
    storage.save_cached_profile(sample_profile);
    storage.save_chat_prefs(ChatPrefs{});
    storage.save_stream_delay(3);
    storage.save_auto_update(false);
    storage.save_locale(Language::Fr);
    credentials->calls.clear();

    storage.clear_stored_account();
    EXPECT_EQ(credentials->calls,
              (std::vector<std::string>{"remove twitch_refresh_token", "remove ingest_secret"}));
    EXPECT_TRUE(credentials->entries.empty());
    EXPECT_EQ(listing(), (std::vector<std::string>{"auto_update.txt", "chat.json", "locale.txt",
                                                   "stream_delay.txt"}));
    EXPECT_EQ(storage.read_cached_profile(), std::nullopt);

    // Nothing left to clear: nothing happens and nothing is reported.
    storage.clear_stored_account();
    // A store that cannot be reached does not stop the file from going.
    storage.save_cached_profile(sample_profile);
    // Even with the store unreachable, the profile file is still deleted.
    credentials->unavailable = true;
    storage.clear_stored_account();
    EXPECT_FALSE(fs::exists(folder / "profile.json"));
}

// Each credential has its own user name in the store, and storing again overwrites it, so exactly
// two entries remain.
TEST_F(StorageTest, CredentialsUseTheirUserNames) {
    EXPECT_EQ(storage.load_ingest_secret(), std::nullopt);
    storage.store_ingest_secret("abc");
    storage.store_refresh_token("rt1");
    storage.store_refresh_token("rt2");
    EXPECT_EQ(storage.load_ingest_secret(), "abc");
    EXPECT_EQ(storage.load_refresh_token(), "rt2");
    EXPECT_EQ(credentials->entries.size(), 2U);
    EXPECT_EQ(credentials->entries.at("ingest_secret"), "abc");
    EXPECT_EQ(credentials->entries.at("twitch_refresh_token"), "rt2");
}

TEST_F(StorageTest, UnwritableFolderIsIgnored) {
    // The application-data folder is a plain file: no folder can be made under it (this holds
    // for every user, root included).
    fs::create_directories(app_data.parent_path());
    // Because app_data is a regular file, no folder can be made. Every save silently does nothing,
    // reads give defaults, and clearing still returns.
    std::ofstream(app_data) << "not a folder";
    storage.save_cached_profile(sample_profile);
    storage.save_chat_prefs(ChatPrefs{});
    storage.save_stream_delay(1);
    storage.save_locale(Language::It);
    EXPECT_EQ(storage.read_cached_profile(), std::nullopt);
    EXPECT_EQ(storage.read_locale(), Language::En);
    storage.clear_stored_account();
}

TEST_F(StorageTest, OnlyRegularFilesAreRead) {
    // A pipe or a folder in a file's place reads absent at once; a pipe must not block the read.
    fs::create_directories(folder);
    for (const char* name : {"profile.json", "chat.json", "stream_delay.txt", "locale.txt"}) {
        // A FIFO opened for reading waits for a writer, so each read must check the file type
        // before opening.
        ASSERT_EQ(::mkfifo((folder / name).c_str(), 0600), 0) << name;
    }
    fs::create_directories(folder / "auto_update.txt");
    EXPECT_EQ(storage.read_cached_profile(), std::nullopt);
    EXPECT_EQ(storage.read_chat_prefs(), std::nullopt);
    EXPECT_EQ(storage.read_stream_delay(), std::nullopt);
    EXPECT_EQ(storage.read_locale(), Language::En);
    EXPECT_TRUE(storage.read_auto_update());
}

// A file past 1 MiB is no settings file: it reads as unreadable, without being read (a sparse
// 2 GiB file once took seconds and its size in memory at start-up).
TEST_F(StorageTest, AFileLargerThanOneMebibyteReadsUnreadable) {
    // The limit is inclusive: 2 plus (mebibyte - 2) is exactly 1 MiB and still reads De, while one
    // byte more reads En.
    constexpr std::size_t mebibyte = 1024 * 1024;
    put("locale.txt", "de" + std::string(mebibyte - 2, ' '));
    EXPECT_EQ(storage.read_locale(), Language::De);
    put("locale.txt", "de" + std::string(mebibyte - 1, ' '));
    EXPECT_EQ(storage.read_locale(), Language::En);

    put("profile.json", R"({"twitch_user_id":"42","display":"Z","login":"z","initial":"Z"})");
    ASSERT_TRUE(storage.read_cached_profile());
    // Extends the file sparsely to 2 GiB. The read must refuse it by size without reading it,
    // within 100 ms.
    ASSERT_EQ(::truncate((folder / "profile.json").c_str(), off_t{2} << 30), 0);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(storage.read_cached_profile(), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100));
}

// A folder named profile.json cannot be replaced, so the save fails, the folder stays, and no
// temporary is left.
TEST_F(StorageTest, FileThatCannotBeReplacedIsIgnored) {
    fs::create_directories(folder / "profile.json");
    storage.save_cached_profile(sample_profile);
    EXPECT_EQ(storage.read_cached_profile(), std::nullopt);
    EXPECT_EQ(listing(), (std::vector<std::string>{"profile.json"}));
}

// A file-size limit makes the write fail part-way, as a full disk would.
class FileSizeLimit {
public:
    // Lowers the soft file-size limit and ignores SIGXFSZ. A write past the limit then fails with
    // an error instead of ending the process, and the destructor restores both.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit saved_{};
    sighandler_t old_handler_{};
};

TEST_F(StorageTest, InterruptedWriteLeavesTheOldFileIntact) {
    storage.save_cached_profile(sample_profile);
    storage.save_chat_prefs(ChatPrefs{false, false, false, false});
    const std::string old_profile = contents("profile.json");
    const std::string old_chat = contents("chat.json");
    {
        // 40 bytes is less than either new file needs. Both writes fail part-way, and the old
        // files must stay byte for byte with no temporaries left.
        const FileSizeLimit limit(40);
        storage.save_cached_profile(
            CachedProfile{"7", std::string(4000, 'y'), "new", "Y", "https://new", 1});
        storage.save_chat_prefs(ChatPrefs{});
    }
    EXPECT_EQ(contents("profile.json"), old_profile);
    EXPECT_EQ(contents("chat.json"), old_chat);
    EXPECT_EQ(storage.read_cached_profile(), sample_profile);
    EXPECT_EQ(listing(), (std::vector<std::string>{"chat.json", "profile.json"}));
}

}  // namespace
}  // namespace plinthora::storage
