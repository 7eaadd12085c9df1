#pragma once
// One log line per event, to stderr and to outbreak.log in the data folder.
//
// Lines look like "[f 120] warning Tag: message" in headless runs (frame numbers,
// so two runs with the same seed print identical logs) and "[12.345] ..." with
// real seconds in windowed runs. Tags name the component that reports.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ob::log {

enum class Level { info, warning, error };

void write(Level level, std::string_view tag, std::string_view message);
inline void info(std::string_view tag, std::string_view message) {
    write(Level::info, tag, message);
}
inline void warning(std::string_view tag, std::string_view message) {
    write(Level::warning, tag, message);
}
inline void error(std::string_view tag, std::string_view message) {
    write(Level::error, tag, message);
}

// Prefix source: the engine installs one that reports the frame number (headless)
// or real seconds. Without one, lines carry no prefix.
void setPrefix(std::function<std::string()> prefix);
// Also append every line to this file (created if missing; never through a symbolic
// link, never a FIFO or other non-regular file). Empty path closes it.
void openFile(const std::string& path);
// Mutes stderr (tests keep their output readable); files and captures still receive lines.
void setQuiet(bool quiet);

// Collects the lines written while it lives (tag and message only, no prefix),
// so tests can check the game's fixed log texts. Captures nest.
class Capture {
  public:
    struct Line {
        Level level;
        std::string tag;
        std::string message;
    };
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // True when some line's message equals `message` exactly.
    bool has(std::string_view message) const;
    // How many lines carry exactly this message.
    int count(std::string_view message) const;
    void clear() { lines_.clear(); }

  private:
    friend void write(Level, std::string_view, std::string_view);
    std::vector<Line> lines_;
};

// Keeps the lines written on its own thread while it lives instead of writing them:
// a worker thread's lines are handed to the main thread, which writes them with
// write() (the log's outputs and its frame prefix belong to the main thread).
class Hold {
  public:
    Hold();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    // The lines kept so far, oldest first; the hold is empty afterwards.
    std::vector<Capture::Line> take();

  private:
    friend void write(Level, std::string_view, std::string_view);
    Hold* outer_;
    std::vector<Capture::Line> lines_;
};

}  // namespace ob::log
