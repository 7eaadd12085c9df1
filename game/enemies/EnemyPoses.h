#pragma once
// Procedural poses of the enemy rigs, one function per animator state, and the
// hook-up of a rig to the animator it follows.
#include "platform/core/Object.h"

namespace ob {
class Animator;
class ProceduralRig;
}  // namespace ob

namespace ob::game {

struct HumanoidGait {
    float hunch = 20;      // degrees the torso leans forward while walking
    float reach = 70;      // degrees the left arm is raised toward the player
    float reachSplit = 0;  // degrees the right arm hangs below the left
    float swing = 8;       // degrees the arms swing with each step
    float stride = 28;     // degrees of leg swing walking (running swings 1.6 times it)
    float headTilt = 0;    // degrees the head lolls to the right (negative: left)
    float limp = 0;        // 0 to 1: the left leg drags and the body lurches over it
    bool crawler = false;  // lies on the ground and drags itself by the arms
};

// Poses a humanoid (see EnemyBodies.h) for idle, walk, run, atk, crawl, dieback and diefront.
void poseHumanoid(ProceduralRig& rig, const HumanoidGait& gait);
// The ghoul: the humanoid poses plus "scream" (chest thrown out, head back,
// arms spread wide).
void poseGhoul(ProceduralRig& rig, const HumanoidGait& gait);
// Poses the dog for idle, walk, run, bite0, bite1 and death.
void poseDog(ProceduralRig& rig);
// The rig follows layer 0 of `animator`.
void followAnimator(ProceduralRig& rig, Animator& animator);

}  // namespace ob::game
