#pragma once
// Game and real time as the frame loop sees them.
//
// deltaTime is the scaled frame delta (the fixed step inside fixedUpdate);
// unscaledDeltaTime the real one. Game time stops at time scale 0, real time
// never does. In headless runs real time is frames x frame step, so real-time
// waits repeat exactly.
#include <cstdint>

namespace ob {

struct TimeState {
    double time = 0;       // game seconds since start
    double realTime = 0;   // real seconds since start
    double fixedTime = 0;  // game seconds at the last physics step
    float deltaTime = 0;   // seconds; the fixed step inside fixedUpdate
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall never runs more than this at once
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Static view of the current engine's time, as game code reads it.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();
    static double realtimeSinceStartup();
    static float timeScale();
    // Negative values are clamped to 0.
    static void setTimeScale(float scale);
    static std::uint64_t frameCount();
};

}  // namespace ob
