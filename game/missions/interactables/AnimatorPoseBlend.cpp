/*
 * Places a part between two local poses each frame, by how far an animator has blended into a
 * named state.
 */
#include "game/missions/interactables/AnimatorPoseBlend.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace ob::game {

void AnimatorPoseBlend::awake() {
    if (!animator) animator = gameObject().getComponentInParent<Animator>();
}

float AnimatorPoseBlend::weight() const {
    if (!animator) return 0;
    AnimatorPose pose = animator->pose(0);
    // With a blend of 0.3, the weight is 0.7 while `state` is being left and 0.3 while it is being
    // entered.
    if (pose.state == state) return pose.nextState.empty() ? 1 : 1 - pose.blend;
    return pose.nextState == state ? pose.blend : 0;
}

void AnimatorPoseBlend::update() {
    float w = weight();
    transform().setLocalPosition(lerp(restPosition, statePosition, w));
    transform().setLocalRotation(slerp(fromEuler(restEuler), fromEuler(stateEuler), w));
}

}  // namespace ob::game
