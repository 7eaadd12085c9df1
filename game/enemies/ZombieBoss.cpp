// ZombieBoss: creation, the physics step and the movement bands.
#include "game/enemies/ZombieBoss.h"

#include "game/enemies/EnemyCommon.h"
#include "game/player/PlayerMovementScript.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Camera.h"

namespace ob::game {

namespace {
constexpr char kTag[] = "ZombieBoss";
constexpr float kCrawlSpeed = 0.2f, kStrikeSpeed = 0.1f;               // m/s
constexpr float kRunTurn = 80, kWalkTurnNear = 60, kWalkTurnFar = 50;  // degrees per second
// With a stopping distance of 2 m, the boss strikes when less than 2.1 m of path is left.
constexpr float kStrikeMargin = 0.1f;  // metres of path beyond the stopping distance
}  // namespace

// The animation clips raise these events by name, so the names must match the clips' own; the blow
// lands at the clip's mark, not when the strike gait begins.
ZombieBoss::ZombieBoss() {
    bindAnimationEvent("attack", [this](const AnimationEvent&) { attack(); });
    bindAnimationEvent("playfootstep", [this](const AnimationEvent&) { playfootstep(); });
    bindAnimationEvent("playfallsound", [this](const AnimationEvent&) { playfallsound(); });
}

void ZombieBoss::awake() {
    // Once detached, the trail no longer goes away with the boss, so `dead` destroys it
    // separately.
    if (trails) trails->setParent(nullptr, true);
    maincam = Camera::main();
    // The speeds are drawn before the gait speeds are set, since the animator needs both the new
    // walking speed and the multiplier; the animator itself must have been found by then too.
    float runMultiplier = enemy::randomiseSpeeds(walkspeed, runspeed);
    enemy::findPlayer(kTag, player, PlayerController);
    enemy::findOwnParts(*this);
    enemy::setGaitSpeeds(anm.get(), walkspeed, runMultiplier);
    enemy::maybeGroanAtCreation(voice.get(), groan);
}

void ZombieBoss::fixedUpdate() {
    const float dt = Time::deltaTime();
    if (enemy::pausedOrDead(*this, death, startwait, dt, ai.get(), player.get())) return;
    // Without a path distance there is no band to choose, and the boss keeps its last gait and
    // speed for this step.
    if (auto d = enemy::chasePlayer(ai.get(), player.get())) moveByPathDistance(*d);
}

// Bands are tested from far to near. With D = 25 and a stopping distance of 2, a path of 30 m
// walks, 10 m runs and 2.05 m strikes.
void ZombieBoss::moveByPathDistance(float d) {
    if (!ai) return;
    const float dt = Time::deltaTime();
    const float s = ai->stoppingDistance();
    const float D = static_cast<float>(distancetorun);
    if (d >= D) {
        setGait(enemy::Gait::walk);
        enemy::groanTimer(voice.get(), groan, waittime, dt);
        ai->setSpeed(walkinplace ? walkspeed : kCrawlSpeed);
        ai->setAngularSpeed(d < 2 * D ? kWalkTurnNear : kWalkTurnFar);
        // Both warps count down the same `warpwait`, so a pause begun in one band carries on in
        // the other; in the striking band it stands still.
        farWarp(dt);
        showTrails(true);
    } else if (d >= s + kStrikeMargin) {
        setGait(enemy::Gait::run);
        showTrails(true);
        enemy::groanTimer(voice.get(), groan, waittime, dt);
        ai->setSpeed(runinplace ? runspeed : kCrawlSpeed);
        ai->setAngularSpeed(kRunTurn);
        nearWarp(dt);
    } else {
        setGait(enemy::Gait::strike);
        ai->setSpeed(kStrikeSpeed);
        enemy::turnAndAim(transform(), hitpoint.get(), player.get(), dt);
        showTrails(false);
    }
}

void ZombieBoss::setGait(enemy::Gait gait) {
    enemy::setGait(anm.get(), gait);
}

void ZombieBoss::showTrails(bool on) {
    // The state is compared first, because this runs every physics step and the trail should be
    // switched only on a change.
    if (trails && trails->activeSelf() != on) trails->setActive(on);
}

}  // namespace ob::game
