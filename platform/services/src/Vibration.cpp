/*
 * Stores each pulse as an end time on the engine's real clock, so isVibrating just compares times
 * and no per-frame update is needed.
 */
#include "platform/services/Vibration.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace ob {

Vibration& Vibration::of(Engine& engine) {
    if (auto* existing = engine.system<Vibration>()) return *existing;
    return engine.addSystem<Vibration>(engine);
}

void Vibration::vibrate(int milliseconds) {
    if (milliseconds <= 0) {
        log::warning("Vibration", "ignoring a pulse of " + std::to_string(milliseconds) + " ms");
        return;
    }
    milliseconds = std::min(milliseconds, kLongestPulseMs);
    // Dividing by 1000.0 keeps the fraction: 250 ms adds 0.25 seconds.
    endsAt_ = engine_.time().realTime + milliseconds / 1000.0;
    ++pulses_;
    if (motor_) motor_(milliseconds);
}

bool Vibration::isVibrating() const {
    return engine_.time().realTime < endsAt_;
}

}  // namespace ob
