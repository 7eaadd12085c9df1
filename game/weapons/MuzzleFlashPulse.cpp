#include "game/weapons/MuzzleFlashPulse.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Light.h"

namespace ob::game {

namespace {
// Share of its first size the star has shrunk to when the flash ends.
constexpr float kEndStarScale = 0.5f;
}  // namespace

void MuzzleFlashPulse::start() {
    if (GameObject* s = star.get()) starScale_ = s->transform().localScale().x;
    if (Light* l = light.get()) l->intensity = peakIntensity;
}

void MuzzleFlashPulse::update() {
    age_ += Time::deltaTime();
    float left = 1 - std::clamp(age_ / lifetime, 0.0f, 1.0f);
    // Light falls off faster than the star: the flare is the first frame's.
    if (Light* l = light.get()) l->intensity = peakIntensity * left * left;
    if (GameObject* s = star.get())
        s->transform().setLocalScale(
            Vec3{starScale_ * (kEndStarScale + (1 - kEndStarScale) * left)});
}

}  // namespace ob::game
