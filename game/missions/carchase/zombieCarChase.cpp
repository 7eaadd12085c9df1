/*
 * Runs a zombie from its first step to its corpse: each frame chase() steers the agent at the car
 * and sets the animator's flags, and the clips' events call back into attack() and playfootstep().
 * Hits arrive from outside through decHealth(), which lowers the health and, once that is spent,
 * hands over to die(). The death flag parts the two halves: once it is set, no chase and no second
 * death follow.
 */
#include "game/missions/carchase/zombieCarChase.h"

#include "game/missions/carchase/CarGun.h"
#include "game/records/Difficulty.h"
#include "game/records/SaveKeys.h"
#include "game/records/bl_DamageDelegate.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/save/SaveStore.h"

namespace ob::game {

int zombieCarChase::startHealth(int difficulty) {
    switch (static_cast<Difficulty>(difficulty)) {
        case Difficulty::easy:
            return 40;
        case Difficulty::med:
            return 70;
        default:
            return 100;
    }
}

void zombieCarChase::awake() {
    bindAnimationEvent("attack", [this](const AnimationEvent&) { attack(); });
    bindAnimationEvent("playfootstep", [this](const AnimationEvent&) { playfootstep(); });
}

void zombieCarChase::start() {
    health = startHealth(static_cast<int>(save::store().load<Difficulty>(keys::difficulty)));
    rb = gameObject().getComponent<Rigidbody>();
    anm = gameObject().getComponentInChildren<Animator>();
    nm = gameObject().getComponent<NavMeshAgent>();
    if (nm) nm->setSpeed(speed);
}

void zombieCarChase::update() {
    if (death) {
        if (NavMeshAgent* agent = nm.get(); agent && agent->isActiveAndEnabled())
            agent->setSpeed(0);
        return;
    }
    chase();
}

void zombieCarChase::chase() {
    NavMeshAgent* agent = nm.get();
    GameObject* car = Player.get();
    if (!agent || !car) return;
    const Transform* target = &car->transform();
    agent->setDestination(target->position());
    // The length of the path decides whether to run at all; further down, the straight distance
    // decides whether to strike.
    if (agent->remainingDistance() >= kChaseRange) {
        agent->setSpeed(0);
        return;
    }
    Vec3 to = target->position() - transform().position();
    to.y = 0;
    // Turns on the flat only, and not at all when the car is at the same spot or straight above,
    // where no direction is left to normalise.
    if (glm::length(to) > 1e-3f) transform().setRotation(lookRotation(glm::normalize(to)));
    bool striking = glm::distance(target->position(), transform().position()) < kAttackRange;
    if (Animator* a = anm.get()) {
        a->setBool("attack", striking);
        a->setBool("run", !striking);
    }
    agent->setSpeed(striking ? kAttackSpeed : speed);
}

void zombieCarChase::decHealth(bool inst) {
    // A bullet takes 20 to 39, a ramming 140 to 159. From 40 health one bullet is never enough and
    // two always are, so the third kills; a ramming empties even 100 at once, and the next hit
    // kills.
    if (health > 0) {
        health -= Random::range(kHitMin, kHitMaxExclusive) + (inst ? kRamExtra : 0);
        if (AudioSource* voice = norm.get()) voice->playOneShot(hurt);
        return;
    }
    if (!death) die();
}

void zombieCarChase::die() {
    bl_DamageDelegate::incCoins(kKillReward);
    // Off before the body becomes dynamic, or the agent would go on steering against the throw.
    if (NavMeshAgent* agent = nm.get()) agent->setEnabled(false);
    if (Animator* a = anm.get()) {
        a->setApplyRootMotion(false);
        a->setTrigger("diefront");
    }
    death = true;
    if (Rigidbody* body = rb.get()) {
        body->setKinematic(false);  // the agent carried it; now it flies
        // At the default speed of 5 this is 5 x 150 = 750 backwards.
        body->addForce(transform().forward() * (-speed) * kThrowFactor, ForceMode::impulse);
    }
    if (AudioSource* voice = norm.get()) voice->playOneShot(deadsound);
    engine().destroy(gameObject(), kCorpseSeconds);
}

void zombieCarChase::attack() {
    if (AudioSource* voice = norm.get()) voice->playOneShot(att);
    AudioSource* origin = walk.get();
    if (!origin || !Player) return;
    const Transform& from = origin->transform();
    RaycastHit hit;
    // The ray reaches 3 m while the strike animation starts within 8 m, so blows from further off
    // are heard but do no harm.
    if (!Physics::raycast(from.position(), from.forward(), hit, kStrikeReach)) return;
    if (!hit.collider || hit.collider->gameObject().tag() != "Player") return;
    if (auto* gun = Player->getComponentInChildren<CarGun>()) gun->takeDamage();
}

void zombieCarChase::playfootstep() {
    if (AudioSource* feet = walk.get())
        feet->playOneShot(Random::range(0, 2) == 1 ? walksound2 : walksound1);
}

}  // namespace ob::game
