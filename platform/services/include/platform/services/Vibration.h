#pragma once
// Device vibration: short pulses when the player is hit or lands a melee blow.
//
// The service keeps its own state (whether a pulse is running, how many were
// asked for) so headless runs and tests see the same thing a phone would; the
// motor that actually shakes something is plugged in by the platform layer (the
// desktop window rumbles game controllers). Pulses run in real time: a hit taken
// just before pausing still ends on time.
#include <cstdint>
#include <functional>

#include "platform/core/Engine.h"

namespace ob {

class Vibration : public EngineSystem {
  public:
    // The engine's service, created on first use.
    static Vibration& of(Engine& engine);

    explicit Vibration(Engine& engine) : engine_(engine) {}

    // Starts a pulse of `milliseconds` (clamped to 1..2000; 0 or less is ignored
    // with a log line). A new pulse replaces one still running.
    void vibrate(int milliseconds);
    bool isVibrating() const;
    std::uint64_t pulseCount() const { return pulses_; }

    // What drives the hardware; empty means nothing shakes (a desktop without a pad).
    using Motor = std::function<void(int milliseconds)>;
    void setMotor(Motor motor) { motor_ = std::move(motor); }

    static constexpr int kLongestPulseMs = 2000;

  private:
    Engine& engine_;
    Motor motor_;
    double endsAt_ = 0;  // real seconds
    std::uint64_t pulses_ = 0;
};

}  // namespace ob
