// Saves reach the disk in the order a power cut cannot undo: the new file's bytes, then the
// folder's entry that the rename changed. Every fsync of this program is watched here.
#include "storage/storage.hpp"
#include "support/memory_credential_store.hpp"
#include "support/temp_folder.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Synced {
    std::string path;
    bool folder = false;
    std::vector<std::string> entries;  // a folder's file names at that moment
};

std::mutex synced_mutex;
std::vector<Synced> synced;

}  // namespace

// Stands in for the C library's fsync in this test program, records what was synced, and
// passes the call on.
extern "C" int fsync(int fd) {
    struct stat info {};
    Synced entry;
    entry.folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    std::error_code ignored;
    entry.path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ignored);
    if (entry.folder) {
        for (std::filesystem::directory_iterator it(entry.path, ignored), end;
             !ignored && it != end; it.increment(ignored)) {
            entry.entries.push_back(it->path().filename().string());
        }
    }
    {
        const std::lock_guard lock(synced_mutex);
        synced.push_back(std::move(entry));
    }
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    return real != nullptr ? real(fd) : 0;
}

namespace plinthora::storage {
namespace {

namespace fs = std::filesystem;

TEST(StorageDurability, EachSaveSyncsItsFileThenTheFolderAfterTheRename) {
    testing::TempFolder temp;
    const Storage storage{Location{temp.path()},
                          std::make_shared<testing::MemoryCredentialStore>()};
    const fs::path folder = fs::canonical(temp.path()) / "Plinthora";
    {
        const std::lock_guard lock(synced_mutex);
        synced.clear();
    }
    storage.save_stream_delay(7);
    storage.save_locale(Language::De);

    const std::lock_guard lock(synced_mutex);
    ASSERT_EQ(synced.size(), 4u);
    const std::vector<std::vector<std::string>> after = {{"stream_delay.txt"},
                                                         {"locale.txt", "stream_delay.txt"}};
    for (const std::size_t save : {0u, 1u}) {
        // The temporary file first, under its temporary name ...
        const Synced& file = synced[2 * save];
        EXPECT_FALSE(file.folder);
        EXPECT_EQ(fs::path(file.path).parent_path(), folder);
        EXPECT_TRUE(fs::path(file.path).filename().string().starts_with("."));
        // ... then the folder, once the rename had put the file in its place.
        const Synced& entry = synced[2 * save + 1];
        EXPECT_TRUE(entry.folder);
        EXPECT_EQ(fs::path(entry.path), folder);
        std::vector<std::string> names = entry.entries;
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, after[save]);
    }
    EXPECT_EQ(storage.read_stream_delay(), 7u);
    EXPECT_EQ(storage.read_locale(), Language::De);
}

}  // namespace
}  // namespace plinthora::storage
