#include "platform/core/DataDir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/core/Log.h"

namespace ob {
namespace {

std::filesystem::path& overrideFolder() {
    static std::filesystem::path folder;
    return folder;
}

// The first variable that is set and not empty wins. With only HOME=/home/u the result is
// /home/u/.local/share/outbreak.
std::filesystem::path defaultFolder() {
    if (const char* env = std::getenv("OUTBREAK_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "outbreak";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "outbreak";
    return std::filesystem::current_path() / "outbreak-data";
}

// write may take fewer bytes than asked. If 6 of 10 are taken, the next call starts at offset 6
// with 4 left. An interrupted call is simply repeated.
bool writeAll(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool step(const WriteStepHook& hook, WriteStep s) {
    return !hook || hook(s);
}

// Syncing the folder makes the rename itself durable, as the file's own fsync does not cover its
// directory entry.
void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

void DataDir::set(const std::filesystem::path& folder) {
    overrideFolder() = folder;
}

std::filesystem::path DataDir::path() {
    std::filesystem::path folder = overrideFolder().empty() ? defaultFolder() : overrideFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Every save and load asks for the folder; a folder that cannot be made is
    // reported once per process, not once per call.
    static std::set<std::filesystem::path> reported;
    if (ec && reported.insert(folder).second)
        log::error("DataDir", "cannot create " + folder.string() + ": " + ec.message());
    return folder;
}

namespace {

// Creates target.tmp for writing, never through a link: a name already there (a
// temporary left by a crash, or a symbolic link planted in its place) is removed
// itself, not what it points to, and the create is tried once more.
int createTemporary(const std::filesystem::path& tmp) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(tmp.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0)
        fd = ::open(tmp.c_str(), kFlags, 0644);
    return fd;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         bool keepBackup, std::string_view tag, const WriteStepHook& hook,
                         std::string* error) {
    auto fail = [&](const std::string& what, const std::string& reason) {
        log::error(tag, what + ": " + reason);
        if (error) *error = reason;
        return false;
    };
    std::filesystem::path tmp = target;
    tmp += ".tmp";
    std::filesystem::path bak = target;
    bak += ".bak";
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();

    if (!step(hook, WriteStep::createTmp)) return false;
    const int fd = createTemporary(tmp);
    if (fd < 0) return fail("cannot write " + tmp.string(), std::strerror(errno));
    if (!step(hook, WriteStep::writeTmp)) {
        writeAll(fd, bytes.data(), bytes.size() / 2);  // a torn write
        ::close(fd);
        return false;
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size());
    if (ok && !step(hook, WriteStep::syncTmp)) {
        ::close(fd);
        return false;
    }
    ok = ok && ::fsync(fd) == 0;
    const int err = errno;
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (!ok) {
        std::filesystem::remove(tmp, ec);
        return fail("cannot write " + tmp.string(), std::strerror(err));
    }

    if (!step(hook, WriteStep::keepBackup)) return false;
    if (keepBackup && std::filesystem::is_regular_file(target, ec)) {
        // A hard link keeps the old content under .bak while the rename below swaps
        // the file in one step; a copy is the fallback (file systems without links).
        std::filesystem::remove(bak, ec);
        std::filesystem::create_hard_link(target, bak, ec);
        if (ec)
            std::filesystem::copy_file(target, bak,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) log::warning(tag, "cannot keep a backup of " + target.filename().string());
    }

    if (!step(hook, WriteStep::replace)) return false;
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        const std::string reason = ec.message();
        std::filesystem::remove(tmp, ec);
        return fail("cannot replace " + target.string(), reason);
    }
    if (!step(hook, WriteStep::syncFolder)) return false;
    syncFolder(folder);
    return true;
}

bool readWholeFile(const std::filesystem::path& file, std::string& out) {
    std::string why;
    return readWholeFile(file, out, why);
}

bool readWholeFile(const std::filesystem::path& file, std::string& out, std::string& why) {
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a
    // writer; only a regular file is then read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = S_ISDIR(st.st_mode) ? "it is a folder" : "not a regular file";
        ::close(fd);
        return false;
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out = std::move(bytes);
    return true;
}

}  // namespace ob
