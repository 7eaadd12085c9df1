#include "platform/core/DataDir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace ob {
namespace {

std::filesystem::path& overrideFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path defaultFolder() {
    if (const char* env = std::getenv("OUTBREAK_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "outbreak";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "outbreak";
    return std::filesystem::current_path() / "outbreak-data";
}

bool writeAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) return false;
        done += static_cast<size_t>(n);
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
                         bool keepBackup, std::string_view tag) {
    std::filesystem::path tmp = target;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        log::error(tag, "cannot write " + tmp.string());
        return false;
    }
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok) {
        log::error(tag, "cannot write " + tmp.string());
        std::filesystem::remove(tmp);
        return false;
    }
    std::error_code ec;
    if (keepBackup && std::filesystem::exists(target, ec)) {
        std::filesystem::path bak = target;
        bak += ".bak";
        // A hard link keeps the old content under .bak while the rename below
        // replaces the key in one step; a copy is the fallback.
        std::filesystem::remove(bak, ec);
        std::filesystem::create_hard_link(target, bak, ec);
        if (ec)
            std::filesystem::copy_file(target, bak,
                                       std::filesystem::copy_options::overwrite_existing, ec);
    }
    std::filesystem::rename(tmp, target, ec);
    if (ec) {
        log::error(tag, "cannot replace " + target.string() + ": " + ec.message());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    syncFolder(target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path());
    return true;
}

bool readWholeFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace ob
