/*
 * Steps the engine until a limit or a quit request, testing both before each frame, so a frame
 * limit of 0 runs nothing and returns 0.
 */
#include "HeadlessRunner.h"

namespace ob::app {

HeadlessRunner::HeadlessRunner(Engine& engine, const Options& options,
                               std::optional<InputScript> script)
    : engine_(engine), options_(options), script_(std::move(script)) {
    if (script_) {
        // The callback captures this object, so the runner must stay at one address for as long as
        // the engine polls input.
        engine_.setInputPoller([this](Input& input) {
            const TimeState& t = engine_.time();
            script_->apply(input, t.frameCount, t.realTime);
        });
    }
}

bool HeadlessRunner::limitReached() const {
    const TimeState& t = engine_.time();
    if (options_.frames && t.frameCount >= *options_.frames) return true;
    // Half a frame of slack so "--seconds 2" at 60 Hz runs exactly 120 frames.
    if (options_.seconds && t.realTime + options_.frameDt * 0.5 >= *options_.seconds) return true;
    return false;
}

std::uint64_t HeadlessRunner::run() {
    std::uint64_t ran = 0;
    while (!limitReached() && !engine_.quitRequested()) {
        engine_.runFrame(options_.frameDt);
        ++ran;
    }
    return ran;
}

}  // namespace ob::app
