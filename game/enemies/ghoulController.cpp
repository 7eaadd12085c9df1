/*
 * Drives one ghoul from spawn to corpse. Each physics step takes one of three paths: the corpse
 * timer, a pause or the chase, chosen by deade and waittime. The chase picks a gait from the path
 * distance, while animation events land the blow, set the speed or start a pause between steps.
 * Hits drain health until dead() hands waittime over to the corpse, so whatever writes that timer
 * must check deade first.
 */
#include "game/enemies/ghoulController.h"

#include <limits>

#include "game/enemies/EnemyCommon.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/StressReceiver.h"
#include "game/records/bl_DamageDelegate.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"

namespace ob::game {

namespace {
constexpr char kTag[] = "ghoulController";
// Camera stress of a landed blow and of a near footstep.
constexpr float kBlowStressMin = 0.2f, kBlowStressMax = 0.4f;
constexpr float kStepStressMin = 0.2f, kStepStressMax = 0.3f;
}  // namespace

ghoulController::ghoulController() {
    bindAnimationEvent("attack", [this](const AnimationEvent&) { attack(); });
    bindAnimationEvent("attacksound", [this](const AnimationEvent&) { attacksound(); });
    bindAnimationEvent("footstep", [this](const AnimationEvent&) { footstep(); });
    bindAnimationEvent("fallsound", [this](const AnimationEvent&) { fallsound(); });
    // The one event here whose parameter is used: its integer becomes the agent's speed.
    bindAnimationEvent("aistate", [this](const AnimationEvent& e) { aistate(e.intParameter); });
    bindAnimationEvent("resety", [this](const AnimationEvent&) { resety(); });
}

void ghoulController::awake() {
    if (GameObject* cam = engine().findWithTag("MainCamera"))
        shake = cam->getComponent<StressReceiver>();
    voice = gameObject().getComponent<AudioSource>();
    if (hitpoint) legs = hitpoint->getComponent<AudioSource>();
    ai = gameObject().getComponent<NavMeshAgent>();
    anm = gameObject().getComponent<Animator>();
    enemy::findPlayer(kTag, player, PlayerController);
    // The animation carries the ghoul; the agent only plans.
    if (ai) ai->setUpdatePosition(false);
}

void ghoulController::fixedUpdate() {
    const float dt = Time::deltaTime();
    // Tested before the pause, so a corpse's timer is not also run down below and chase() cannot
    // run after death.
    if (deade) {
        if (enemy::corpseMayGo(waittime, dt, player.get(), transform().position()))
            enemy::removeCorpse(*this);
        return;
    }
    // waittime starts at 5, so a new ghoul stands for its first five seconds.
    if (waittime > 0 || !ai || !ai->isActiveAndEnabled()) {
        // A pause, or an agent the scene switched off: the timer runs, nothing moves.
        waittime -= dt;
        return;
    }
    chase();
}

void ghoulController::chase() {
    const Vec3 planned = ai->nextPosition();
    // Copies only x and z, so height stays with the ghoul. This runs before the player test:
    // without a player the ghoul still follows the agent but gets no new destination or gait.
    transform().setPosition({planned.x, transform().position().y, planned.z});
    if (!player) return;
    ai->setDestination(player->transform().position());
    moveByPathDistance(ai->remainingDistance());
}

void ghoulController::moveByPathDistance(float d) {
    if (!ai) return;
    const float s = ai->stoppingDistance();
    // With a stopping distance of 3 the ghoul strikes below 3.2, runs at 2.2 from there to just
    // under 63, and walks at 1.2 from 63 on.
    const bool striking = d < s + kStrikeMargin;
    if (anm) anm->setBool("attack", striking);
    if (striking) {
        ai->setSpeed(0);
        enemy::turnAndAim(transform(), hitpoint.get(), player.get(), Time::deltaTime());
    } else {
        ai->setSpeed(d >= s + kNearBand ? walkspeed : runspeed);
    }
}

float ghoulController::pathDistance() const {
    // Infinity stands for "no agent": it fails the nearness test in footstep(), so no shake
    // follows.
    return ai ? ai->remainingDistance() : std::numeric_limits<float>::infinity();
}

// ---- animation events ----

void ghoulController::attack() {
    if (deade) return;
    // A blow that does not land ends here, so the view shakes only for one that does.
    if (!enemy::landBlow(hitpoint.get(), PlayerController.get(), kBlowDamage, gameObject(),
                         kBlowReach))
        return;
    if (shake) shake->InduceStress(Random::range(kBlowStressMin, kBlowStressMax));
}

void ghoulController::attacksound() {
    enemy::playOnce(voice.get(), attacksfx);
}

void ghoulController::footstep() {
    enemy::playRandom(legs.get(), footsteps);
    const float s = ai ? ai->stoppingDistance() : 0;
    if (shake && pathDistance() < s + kNearBand)
        shake->InduceStress(Random::range(kStepStressMin, kStepStressMax));
}

void ghoulController::fallsound() {
    enemy::playOnce(voice.get(), fallsfx);
}

void ghoulController::aistate(int state) {
    // A late event must not overwrite waittime, which times the corpse by then.
    if (deade) return;
    // A nonzero speed lasts until the next chase step that has a player, which sets it again. Zero
    // also starts the pause below, which holds the chase off for 1.5 s.
    if (ai) ai->setSpeed(static_cast<float>(state));
    if (state != 0) return;
    enemy::playOnce(voice.get(), scream);
    waittime = kScreamSeconds;
}

void ghoulController::resety() {
    if (!deade) startSequence("resety", resync());
}

// Lets the agent move the ghoul itself for 0.1 s, then returns to planning only.
Sequence ghoulController::resync() {
    if (ai) ai->setUpdatePosition(true);
    co_await wait(kResyncSeconds);
    if (ai) ai->setUpdatePosition(false);
}

// ---- hits and death ----

void ghoulController::damage(int amt, bool head) {
    // The colliders are off once it is dead, but a blast may still reach it.
    if (deade) return;
    // A head hit of 100 takes 200, so 3000 health lasts 15 such hits, or 30 to the body.
    health -= head ? 2 * amt : amt;
    if (health <= 0) dead();
}

void ghoulController::dead() {
    if (deade) return;
    // Must come before the next line: a resync still waiting would switch position updates off
    // again after death.
    stopSequence("resety");
    if (ai) ai->setUpdatePosition(true);
    if (anm) anm->setTrigger("death");
    enemy::playOnce(voice.get(), die);
    if (ai) ai->stop();
    for (CapsuleCollider* c : gameObject().getComponentsInChildren<CapsuleCollider>())
        c->setEnabled(false);
    // Set before the reward is paid, so a listener that hits the ghoul again finds it dead and no
    // second reward follows.
    deade = true;
    waittime = kCorpseSeconds;
    bl_DamageDelegate::incCoins(enemy::kKillReward);
}

}  // namespace ob::game
