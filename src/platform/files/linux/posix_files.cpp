#include "platform/files/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

namespace plinthora::platform::files {
namespace {

namespace fs = std::filesystem;

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// mkostemp's six characters: letters and digits.
bool is_temporary_suffix(std::string_view suffix) {
    return suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
           });
}

// A replacement cut short by a crash leaves its temporary file behind (".profile.json.Ab12Cd");
// the next replacement of that file removes it.
void remove_leftover_temporaries(const fs::path& folder, std::string_view prefix) {
    std::error_code error;
    std::vector<fs::path> leftovers;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) &&
            is_temporary_suffix(std::string_view(name).substr(prefix.size()))) {
            leftovers.push_back(it->path());
        }
    }
    for (const fs::path& leftover : leftovers) {
        // Only regular files: never a folder or what a link points to.
        if (fs::is_regular_file(fs::symlink_status(leftover, error))) ::unlink(leftover.c_str());
    }
}

// The rename is only durable once the folder's own entry list reaches the disk.
void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    static_cast<void>(::fsync(fd));
    ::close(fd);
}

}  // namespace

std::optional<std::string> read_regular_file(const fs::path& path) {
    // Without O_NONBLOCK a pipe put in the file's place would block the caller until a writer
    // came; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // A huge file (a sparse one costs no disk) would take seconds and its size in memory.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uint64_t>(info.st_size) > max_read_bytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        if (text.size() > max_read_bytes) {  // it grew while being read
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

bool replace_file(const fs::path& path, std::string_view bytes, std::uint32_t mode) {
    std::error_code ignored;
    const fs::path folder = path.parent_path();
    fs::create_directories(folder, ignored);
    std::string name = ".";
    name.append(path.filename().string()).append(".");
    remove_leftover_temporaries(folder, name);
    std::string temp = (folder / (name + "XXXXXX")).string();
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok =
        ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && write_all(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    sync_folder(folder);
    return true;
}

}  // namespace plinthora::platform::files
