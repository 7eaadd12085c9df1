#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace ob {
namespace {

// Outside a running engine (plain unit tests of math helpers) time reads as zero.
const TimeState& state() {
    static const TimeState idle{};
    return Engine::hasCurrent() ? Engine::current().time() : idle;
}

}  // namespace

float Time::deltaTime() {
    return state().deltaTime;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return state().fixedDeltaTime;
}
double Time::time() {
    return state().time;
}
double Time::realtimeSinceStartup() {
    return state().realTime;
}
float Time::timeScale() {
    return state().timeScale;
}
std::uint64_t Time::frameCount() {
    return state().frameCount;
}

void Time::setTimeScale(float scale) {
    if (!Engine::hasCurrent()) return;
    Engine::current().time().timeScale = std::max(0.0f, scale);
}

}  // namespace ob
