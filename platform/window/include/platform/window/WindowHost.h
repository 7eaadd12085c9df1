#pragma once
// Runs the engine in real time in a window: pumps events into the engine's
// input, runs one frame per display refresh (or at the target frame rate),
// shows it, and writes screenshots on request.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ob {

class Engine;
class Input;
class Window;

class WindowHost {
  public:
    struct Settings {
        std::optional<std::uint64_t> frames;  // stop after this many frames
        std::optional<double> seconds;        // stop after this much real time
        std::string screenshot;               // PNG path; empty: none
        // When to take it: after this frame, or the first frame at or past this
        // many real seconds; neither: after the last frame of the run.
        std::optional<std::uint64_t> screenshotFrame;
        std::optional<double> screenshotAt;
    };

    // Installs the window's event pump as the engine's input poller; `alsoPoll`
    // (an input script, say) runs after the devices each frame.
    WindowHost(Engine& engine, Window& window, Settings settings,
               std::function<void(Input&)> alsoPoll = {});

    // Frames per second to hold when above 0 (the game's target frame rate); 0 or
    // less runs at the display's refresh, capped at kDefaultFrameRate.
    void setFrameRateSource(std::function<int()> source) { frameRate_ = std::move(source); }
    static constexpr int kDefaultFrameRate = 60;

    // Runs until a limit, a quit request or the window closing. Returns frames run.
    std::uint64_t run();
    // Whether the screenshot (if one was asked for) has been written.
    bool screenshotTaken() const { return shotTaken_; }

  private:
    bool limitReached() const;
    bool screenshotDue() const;
    void takeScreenshot();

    Engine& engine_;
    Window& window_;
    Settings settings_;
    std::function<int()> frameRate_;
    bool shotTaken_ = false;
};

}  // namespace ob
