/*
 * Replaces a file so that its name leads to either the old content or the new, not a mixture. The
 * bytes go to a .tmp file beside the target, are flushed to disk and are then renamed over the
 * target; the old content can stay behind as .bak. A hook may stop the work before a stage, which
 * leaves the folder as an interruption at that point would, while real write errors remove the
 * .tmp file.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/save/KeyFile.h"

namespace ob::save {
namespace {

bool step(const WriteStepHook& hook, WriteStep s) {
    return !hook || hook(s);
}

// write() may take fewer bytes than asked or be interrupted by a signal, so the loop goes on from
// `done` until all are out.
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

void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool replaceFile(const std::filesystem::path& target, std::string_view bytes, std::string_view tag,
                 const WriteStepHook& hook, bool keepBackup) {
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
    // The data must be on disk before the rename; otherwise a power cut could leave the target's
    // name on an empty or partial file.
    ok = ok && ::fsync(fd) == 0;
    const int err = errno;
    // close stands first in the expression so that the descriptor is closed even when ok is
    // already false.
    ok = ::close(fd) == 0 && ok;
    std::error_code ec;
    if (!ok) {
        log::error(tag, "cannot write " + tmp.string() + ": " + std::strerror(err));
        std::filesystem::remove(tmp, ec);
        return false;
    }

    if (!step(hook, WriteStep::keepBackup)) return false;
    if (keepBackup && std::filesystem::is_regular_file(target, ec)) {
        // A hard link keeps the old content under .bak while the rename below swaps
        // the key in one step; a copy is the fallback (file systems without links).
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
    // The new content is already in place here, so a stop by the hook returns false although the
    // target has changed.
    if (!step(hook, WriteStep::syncFolder)) return false;
    syncFolder(folder);
    return true;
}

}  // namespace ob::save
