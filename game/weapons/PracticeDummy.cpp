/*
 * Makes the dummy react to hits: each one is counted, costs health and starts a flash, and the one
 * that empties health starts the topple. While down is set, further hits are neither counted nor
 * shown.
 */
#include "game/weapons/PracticeDummy.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game {

namespace {
constexpr float kFallSeconds = 0.4f;
constexpr float kFallDegrees = 80;  // backwards, about its feet
constexpr float kFlashSeconds = 0.12f;
constexpr Vec4 kFlash{0.9f, 0.1f, 0.05f, 1};
}  // namespace

void PracticeDummy::damage(int amount, bool headshot) {
    if (down) return;
    ++hitsTaken;
    if (headshot) ++headshots;
    // A head hit of 25 costs 50, so four of them empty 200 health.
    health -= headshot ? 2 * amount : amount;
    startSequence("flash", flash());
    if (health <= 0) startSequence("topple", topple());
}

void PracticeDummy::setGlow(float strength) {
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>())
        r->material().setColor("_EmissionColor", Vec4{Vec3{kFlash} * strength, 1});
}

Sequence PracticeDummy::flash() {
    setGlow(1);
    co_await wait(kFlashSeconds);
    setGlow(0);
}

Sequence PracticeDummy::topple() {
    down = true;
    // The dummy's root stands at its feet.
    Transform& pivot = transform().parent() ? *transform().parent() : transform();
    // Every step turns from this saved pose, so rounding does not build up and the dummy returns
    // to exactly where it stood.
    const Quat standing = pivot.localRotation();
    for (float t = 0; t < kFallSeconds; t += Time::deltaTime()) {
        pivot.setLocalRotation(standing * angleAxis(-kFallDegrees * t / kFallSeconds, axis::right));
        co_await nextFrame();
    }
    // The loop ends short of the full angle, so this sets the last 80 degrees exactly.
    pivot.setLocalRotation(standing * angleAxis(-kFallDegrees, axis::right));
    co_await wait(standUpDelay);
    pivot.setLocalRotation(standing);
    health = maxHealth;
    down = false;
}

}  // namespace ob::game
