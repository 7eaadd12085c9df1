/*
 * Steers the zombie dog through each physics step and handles its bites, hits and death. A step
 * first passes the shared pause-or-dead check, then turns the path distance to the player into a
 * speed band. The bite band only sets the animator going; the blow itself lands when the animation
 * raises its "attack" event. Hits go through damage() to dead(), which closes the death guard and
 * reuses startwait as the corpse timer.
 */
#include "game/enemies/ZombieDog.h"

#include "game/enemies/EnemyCommon.h"
#include "game/player/PlayerMovementScript.h"
#include "game/records/bl_DamageDelegate.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"

namespace ob::game {

namespace {
constexpr char kTag[] = "ZombieDog";
// Metres of path: beyond kFar the dog lopes, beyond kNear it trots, nearer it sprints.
constexpr float kFar = 80, kNear = 15;
// m/s of the three bands and of the bite (the animation's "speed" is 0.3 there).
constexpr float kLope = 0.8f, kTrot = 2, kSprint = 3, kBiteCreep = 0.1f, kBiteAnim = 0.3f;
constexpr float kTurn = 80;  // degrees per second while trotting or sprinting
// Metres of path added to the stopping distance: within it the dog bites.
constexpr float kBiteMargin = 0.2f;
constexpr float kBiteDamage = 30;
}  // namespace

ZombieDog::ZombieDog() {
    bindAnimationEvent("attack", [this](const AnimationEvent& e) { attack(e.intParameter); });
    bindAnimationEvent("playfootstep", [this](const AnimationEvent&) { playfootstep(); });
}

void ZombieDog::start() {
    enemy::findOwnParts(*this);
    enemy::findPlayer(kTag, player, PlayerController);
    maincam = Camera::main();
}

void ZombieDog::fixedUpdate() {
    const float dt = Time::deltaTime();
    if (enemy::pausedOrDead(*this, death, startwait, dt, ai.get(), player.get())) return;
    if (auto d = enemy::chasePlayer(ai.get(), player.get())) moveByPathDistance(*d);
}

void ZombieDog::moveByPathDistance(float d) {
    if (!ai) return;
    const float dt = Time::deltaTime();
    const float s = ai->stoppingDistance();
    // The bands are tested from far to near, so each branch needs only its lower bound. With a
    // stopping distance of 2, 80 m lopes, 15 m trots, 2.5 m sprints and 2.1 m bites.
    if (d >= kFar) {
        setMotion(kLope, kLope, false);
    } else if (d >= kNear) {
        setMotion(kTrot, kTrot, false);
        ai->setAngularSpeed(kTurn);
    } else if (d >= s + kBiteMargin) {
        setMotion(kSprint, kSprint, false);
        ai->setAngularSpeed(kTurn);
    } else {
        setMotion(kBiteAnim, kBiteCreep, true);
        if (anm) anm->setInteger("attackno", Random::range(0, 2));
        enemy::turnAndAim(transform(), hitpoint.get(), player.get(), dt);
        // Leaves before the groan timer, so waittime stands still during bites and no groan
        // competes for the voice source.
        return;
    }
    enemy::groanTimer(voice.get(), groan, waittime, dt, true);
}

void ZombieDog::setMotion(float animSpeed, float agentSpeed, bool biting) {
    if (anm) {
        anm->setFloat("speed", animSpeed);
        anm->setBool("attack", biting);
    }
    // Needs ai to be set; moveByPathDistance has already returned if it is not.
    ai->setSpeed(agentSpeed);
}

void ZombieDog::attack(int num) {
    if (death) return;
    const AudioClipPtr& sound = num == 1 ? attack2 : num == 0 ? attack1 : nullptr;
    if (voice && sound) {
        voice->setClip(sound);
        voice->play();
    }
    // The bite is heard whether or not it lands, but only a landed blow shakes the camera.
    if (!enemy::landBlow(hitpoint.get(), PlayerController.get(), kBiteDamage, gameObject())) return;
    enemy::shakeAfterBlow(maincam ? &maincam->gameObject() : nullptr);
}

void ZombieDog::playfootstep() {
    enemy::playRandom(legs.get(), footsteps);
}

void ZombieDog::damage(int amount) {
    // A hit breaks off the bite; the next step in the bite band raises the flag again.
    if (anm) anm->setBool("attack", false);
    if (enemy::takeHit(voice.get(), hit, health, amount)) dead();
}

void ZombieDog::dead() {
    // A blast reaching several of the dog's colliders in one go kills it once.
    if (death) return;
    // Set before the coins are paid, so a hit coming back from a reward listener stops at the
    // guard above.
    death = true;
    enemy::playOnce(voice.get(), die);
    if (anm) {
        anm->setFloat("speed", 0);
        anm->setTrigger("death");
    }
    if (ai) ai->stop();
    for (CapsuleCollider* c : gameObject().getComponentsInChildren<CapsuleCollider>(true))
        c->setEnabled(false);
    startwait = enemy::kCorpseSeconds;
    bl_DamageDelegate::incCoins(enemy::kKillReward);
}

}  // namespace ob::game
