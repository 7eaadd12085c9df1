/*
 * Runs an engine against a real window. The constructor gives the engine the window's drawable
 * size and an input poller; run() then paces frames, runs each one and swaps the buffers until a
 * frame or time limit is reached or the engine is asked to quit. A screenshot is taken between the
 * frame and the swap, so the picture is read before the buffers change.
 */
#include "platform/window/WindowHost.h"

#include <chrono>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/window/Window.h"

namespace ob {

namespace {
using Clock = std::chrono::steady_clock;
}

WindowHost::WindowHost(Engine& engine, Window& window, Settings settings,
                       std::function<void(Input&)> alsoPoll)
    : engine_(engine), window_(window), settings_(std::move(settings)) {
    engine_.setScreenSize(window_.drawableSize());
    // The poller captures this, so the host must stay alive as long as the engine may poll.
    engine_.setInputPoller([this, alsoPoll = std::move(alsoPoll)](Input& input) {
        window_.pumpEvents(engine_, input);
        if (alsoPoll) alsoPoll(input);
    });
}

bool WindowHost::limitReached() const {
    const TimeState& t = engine_.time();
    if (settings_.frames && t.frameCount >= *settings_.frames) return true;
    if (settings_.seconds && t.realTime >= *settings_.seconds) return true;
    return false;
}

bool WindowHost::screenshotDue() const {
    if (settings_.screenshot.empty() || shotTaken_) return false;
    const TimeState& t = engine_.time();
    if (settings_.screenshotFrame) return t.frameCount >= *settings_.screenshotFrame;
    if (settings_.screenshotAt) return t.realTime >= *settings_.screenshotAt;
    return limitReached() || engine_.quitRequested();
}

void WindowHost::takeScreenshot() {
    // Set before the read, so a failed shot is not tried again on each later frame.
    shotTaken_ = true;
    Image image;
    if (!window_.readPixels(image)) {
        log::error("Window", "screenshot failed: cannot read the framebuffer");
        return;
    }
    if (writePng(settings_.screenshot, image))
        log::info("Window", "screenshot " + settings_.screenshot + " at frame " +
                                std::to_string(engine_.time().frameCount));
}

std::uint64_t WindowHost::run() {
    std::uint64_t ran = 0;
    auto last = Clock::now();
    while (!limitReached() && !engine_.quitRequested()) {
        int fps = frameRate_ ? frameRate_() : 0;
        // Also keeps 1.0 / fps below from dividing by zero.
        if (fps <= 0) fps = kDefaultFrameRate;
        auto now = Clock::now();
        // Hold the frame rate: vsync alone does not block on every driver (Xvfb).
        auto budget = std::chrono::duration<double>(1.0 / fps);
        if (now - last < budget) {
            std::this_thread::sleep_until(last +
                                          std::chrono::duration_cast<Clock::duration>(budget));
            now = Clock::now();
        }
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        // The first frame has no earlier one to measure from, so it gets the nominal step, 0.02 s
        // at 50 frames a second.
        engine_.runFrame(ran == 0 ? 1.0f / fps : dt);
        ++ran;
        if (screenshotDue()) takeScreenshot();
        window_.swap();
    }
    return ran;
}

}  // namespace ob
