/*
 * Chooses a target gap from the animator's state, eases the current gap toward it and places the
 * ticks; without an animator the target stays idle.
 */
#include "game/weapons/CrosshairSpread.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace ob::game {

namespace {
constexpr Vec2 kDirections[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
}  // namespace

void CrosshairSpread::awake() {
    if (!animator) animator = gameObject().getComponent<Animator>();
}

void CrosshairSpread::lateUpdate() {
    float target = idleGap;
    if (animator) {
        std::string_view state = animator->currentStateName(0);
        if (state == "walking")
            target = walkingGap;
        else if (state == "running")
            target = runningGap;
        else if (state == "crosshairShoot")
            target = shootGap;
    }
    // Closes part of the remaining distance: at 1/60 s the share is 0.3, so 22 moves to 25 on the
    // way to 32.
    gap = lerp(gap, target, Time::unscaledDeltaTime() * followRate);
    for (int i = 0; i < 4; ++i)
        if (ticks[i]) ticks[i]->anchoredPosition = kDirections[i] * gap;
}

}  // namespace ob::game
