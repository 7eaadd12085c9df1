/*
 * Picks the folder for the program's data and replaces files there in one step. New bytes go to a
 * .tmp file beside the target, are synced, and are then renamed over it, so a reader finds either
 * the old content or the new. The hook is asked before each step, and a refusal ends the write
 * there, leaving on disk what the earlier steps made.
 */
#include "platform/core/DataDir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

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
    if (ec) log::error("DataDir", "cannot create " + folder.string() + ": " + ec.message());
    return folder;
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         bool keepBackup, std::string_view tag, const WriteStepHook& hook) {
    // The suffix is appended to the whole name, so save.dat gives save.dat.tmp in the same folder.
    // A rename is atomic only within one file system.
    std::filesystem::path tmp = target;
    tmp += ".tmp";
    std::filesystem::path bak = target;
    bak += ".bak";
    const std::filesystem::path folder =
        target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();

    if (!step(hook, WriteStep::createTmp)) return false;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::error(tag, "cannot write " + tmp.string() + ": " + std::strerror(errno));
        return false;
    }
    // A refusal here leaves half the bytes in the .tmp file, 5 of 10 for example, and the target
    // untouched.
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
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    ok = ok && ::fsync(fd) == 0;
    const int err = errno;
    // close stands left of && so that the descriptor is released even after a failed write.
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (!ok) {
        log::error(tag, "cannot write " + tmp.string() + ": " + std::strerror(err));
        std::filesystem::remove(tmp, ec);
        return false;
    }

    if (!step(hook, WriteStep::keepBackup)) return false;
    // On a first write there is no target and so no backup. A failed backup only warns, and the
    // replacement goes on.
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
        log::error(tag, "cannot replace " + target.string() + ": " + ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    if (!step(hook, WriteStep::syncFolder)) return false;
    syncFolder(folder);
    return true;
}

// If the file cannot be opened, out keeps its old value. An empty file gives an empty string and
// true.
bool readWholeFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace ob
