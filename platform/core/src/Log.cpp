/*
 * Builds each log message into one line and sends it to stderr, to an optional file and to every
 * registered Capture. A Hold comes before all of that: while one exists on a thread, that thread's
 * messages are stored in it and go nowhere else until its owner takes them.
 */
#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace ob::log {
namespace {

struct LogState {
    std::function<std::string()> prefix;
    int file = -1;  // the log file, appended to with one write per line
    bool quiet = false;
    std::vector<Capture*> captures;
};

// Built on first use, so logging also works from the constructors of other files' static objects.
LogState& state() {
    static LogState s;
    return s;
}

// The innermost Hold of this thread; each Hold remembers the one outside it.
thread_local Hold* heldOnThisThread = nullptr;

// A write may take only part of the line: if 60 of 100 bytes go out, the next round sends the
// other 40 from offset 60. An interrupted call is tried again.
void appendLine(int fd, const std::string& line) {
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a full disk must not stop the game; stderr still has it
        done += static_cast<std::size_t>(n);
    }
}

const char* levelName(Level level) {
    switch (level) {
        case Level::info:
            return "info";
        case Level::warning:
            return "warning";
        case Level::error:
            return "error";
    }
    return "info";
}

}  // namespace

void write(Level level, std::string_view tag, std::string_view message) {
    if (Hold* hold = heldOnThisThread) {
        // Copied into strings because the views may not outlive this call. The line is kept
        // without a prefix.
        hold->lines_.push_back({level, std::string(tag), std::string(message)});
        return;
    }
    LogState& s = state();
    std::string line;
    if (s.prefix) {
        line += '[';
        line += s.prefix();
        line += "] ";
    }
    line += levelName(level);
    line += ' ';
    line += tag;
    line += ": ";
    line += message;
    line += '\n';
    if (!s.quiet) std::fputs(line.c_str(), stderr);
    if (s.file >= 0) appendLine(s.file, line);
    // Captures get the bare message, even when stderr is quiet, so they can be matched without the
    // prefix or level.
    for (Capture* c : s.captures)
        c->lines_.push_back({level, std::string(tag), std::string(message)});
}

void setPrefix(std::function<std::string()> prefix) {
    state().prefix = std::move(prefix);
}

void openFile(const std::string& path) {
    LogState& s = state();
    if (s.file >= 0) ::close(s.file);
    // Cleared before anything can fail, so the warning below cannot be written to a closed
    // descriptor.
    s.file = -1;
    if (path.empty()) return;
    // Never through a symbolic link (the log must not append to a file elsewhere),
    // and only to a regular file: a FIFO in its place must not block the game.
    s.file = ::open(path.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st {};
    if (s.file >= 0 && (::fstat(s.file, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(s.file);
        s.file = -1;
        // Set after close, which may change errno, so that the reason below reads as "not a
        // regular file".
        errno = EINVAL;
    }
    if (s.file < 0) {
        const std::string why = errno == EINVAL ? "not a regular file" : std::strerror(errno);
        write(Level::warning, "Log",
              "cannot open " + path + ": " + why + "; logging to stderr only");
    }
}

void setQuiet(bool quiet) {
    state().quiet = quiet;
}

Capture::Capture() {
    // The list holds plain pointers, so a Capture must stay at one address until its destructor
    // removes it.
    state().captures.push_back(this);
}

Capture::~Capture() {
    auto& v = state().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool Capture::has(std::string_view message) const {
    return count(message) > 0;
}

int Capture::count(std::string_view message) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const Line& l) { return l.message == message; }));
}

Hold::Hold() : outer_(heldOnThisThread) {
    heldOnThisThread = this;
}

// Restores the outer Hold, so nested ones must end in reverse order and on the thread that made
// them. Lines not taken by then are dropped.
Hold::~Hold() {
    heldOnThisThread = outer_;
}

std::vector<Capture::Line> Hold::take() {
    return std::exchange(lines_, {});
}

}  // namespace ob::log
