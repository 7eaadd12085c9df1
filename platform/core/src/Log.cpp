/*
 * Formats log messages and sends them to stderr, an optional file and the Capture objects
 * currently alive. One shared state holds the prefix callback, file, quiet flag and capture list.
 * A Capture joins the list on construction and leaves it on destruction, collecting the messages
 * written in between.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace ob::log {
namespace {

struct LogState {
    std::function<std::string()> prefix;
    std::ofstream file;
    bool quiet = false;
    // Pointers are not owned; the Capture destructor takes its own out.
    std::vector<Capture*> captures;
};

// Built on first use, so logging also works from constructors of other static objects.
LogState& state() {
    static LogState s;
    return s;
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

// A line without a prefix reads like "warning Prefs: text". Quiet mode silences stderr alone; the
// file and captures still receive the message.
void write(Level level, std::string_view tag, std::string_view message) {
    LogState& s = state();
    std::string line;
    if (s.prefix) line += "[" + s.prefix() + "] ";
    line += levelName(level);
    line += ' ';
    line += tag;
    line += ": ";
    line += message;
    line += '\n';
    if (!s.quiet) std::fputs(line.c_str(), stderr);
    // Flushing after the line keeps it in the file if the program dies soon after.
    if (s.file.is_open()) s.file << line << std::flush;
    for (Capture* c : s.captures)
        c->lines_.push_back({level, std::string(tag), std::string(message)});
}

void setPrefix(std::function<std::string()> prefix) {
    state().prefix = std::move(prefix);
}

// An empty path just closes the current file. Append mode keeps what earlier runs wrote.
void openFile(const std::string& path) {
    LogState& s = state();
    if (s.file.is_open()) s.file.close();
    if (!path.empty()) s.file.open(path, std::ios::app);
}

void setQuiet(bool quiet) {
    state().quiet = quiet;
}

// Registers its own address, so the object must stay in place until it is destroyed.
Capture::Capture() {
    state().captures.push_back(this);
}

Capture::~Capture() {
    auto& v = state().captures;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool Capture::has(std::string_view message) const {
    return count(message) > 0;
}

// Matches the whole message text exactly, ignoring level and tag.
int Capture::count(std::string_view message) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const Line& l) { return l.message == message; }));
}

}  // namespace ob::log
