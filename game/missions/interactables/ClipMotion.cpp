#include "game/missions/interactables/ClipMotion.h"

#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"

namespace ob::game {

void ClipMotion::awake() {
    if (!animation) animation = gameObject().getComponent<Animation>();
}

void ClipMotion::update() {
    if (!animation || animation->clipName() != clip) return;
    float t = animation->normalizedTime();
    transform().setLocalPosition(lerp(startPosition, endPosition, t));
    // Euler lerp rather than slerp, so a gear turns through whole revolutions.
    transform().setLocalRotation(fromEuler(lerp(startEuler, endEuler, t)));
}

}  // namespace ob::game
