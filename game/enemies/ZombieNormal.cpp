// ZombieNormal: creation, the physics step and the movement tables.
#include "game/enemies/ZombieNormal.h"

#include "game/enemies/EnemyCommon.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/StressReceiver.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/LodGroup.h"

namespace ob::game {

namespace {
constexpr char kTag[] = "ZombieNormal";
// Metres of path beyond which an ordinary zombie runs again, however far D is.
constexpr float kWalkBandEnd = 50;
// m/s: crawling, and shuffling on the spot while striking.
constexpr float kCrawlSpeed = 0.2f;
constexpr float kStrikeSpeed = 0.1f;
// m/s added to the drawn speeds of an ordinary zombie on the chase.
constexpr float kChaseBoost = 0.3f;
// Degrees per second of turning: running, walking near, walking far.
constexpr float kRunTurn = 80, kWalkTurnNear = 60, kWalkTurnFar = 50;
// Metres of path added to the stopping distance: within it the zombie strikes.
constexpr float kStrikeMargin = 0.1f;
constexpr float kAggressiveStrikeMargin = 0.5f;
// Height of the body capsule's centre while not striking (model space, metres).
constexpr float kLowCapsuleY = 0.14f;
}  // namespace

ZombieNormal::ZombieNormal() {
    bindAnimationEvent("attack",
                       [this](const AnimationEvent&) { onOwnModelEvent(&ZombieNormal::attack); });
    bindAnimationEvent("playfootstep", [this](const AnimationEvent&) {
        onOwnModelEvent(&ZombieNormal::playfootstep);
    });
    bindAnimationEvent("playfallsound", [this](const AnimationEvent&) {
        onOwnModelEvent(&ZombieNormal::playfallsound);
    });
}

void ZombieNormal::awake() {
    GameObject& self = gameObject();
    colid = self.getComponent<CapsuleCollider>();
    if (headbone) headcolid = headbone->getComponent<CapsuleCollider>();
    if (colid) coliddef = colid->center();
    if (GameObject* cam = engine().findWithTag("MainCamera"))
        shake = cam->getComponent<StressReceiver>();
    colidnew = {coliddef.x, kLowCapsuleY, 0};

    float runMultiplier = enemy::randomiseSpeeds(walkspeed, runspeed);

    enemy::findPlayer(kTag, player, PlayerController);
    enemy::findOwnParts(*this);
    lod_ = self.getComponentInChildren<LodGroup>(true);

    for (Animator* a : {anm.get(), anm1.get()}) enemy::setGaitSpeeds(a, walkspeed, runMultiplier);
    enemy::maybeGroanAtCreation(voice.get(), groan);
}

void ZombieNormal::fixedUpdate() {
    const float dt = Time::deltaTime();
    matchColliderToPosture();
    if (enemy::pausedOrDead(*this, death, startwait, dt, ai.get(), player.get())) return;
    chase();
}

void ZombieNormal::matchColliderToPosture() {
    // A striking zombie stands up into its blow; otherwise it hunches forward.
    if (anm1 || !colid || !anm) return;
    if (anm->currentStateName(0) == "atk") {
        colid->setDirection(CapsuleCollider::Axis::y);
        colid->setCenter(coliddef);
    } else {
        colid->setDirection(CapsuleCollider::Axis::z);
        colid->setCenter(colidnew);
    }
}

void ZombieNormal::chase() {
    if (auto d = enemy::chasePlayer(ai.get(), player.get())) moveByPathDistance(*d);
}

void ZombieNormal::moveByPathDistance(float d) {
    if (!ai) return;
    const float s = ai->stoppingDistance();
    if (agressive)
        moveAggressive(d, s);
    else
        moveOrdinary(d, s, Time::deltaTime());
}

void ZombieNormal::moveAggressive(float d, float s) {
    const float dt = Time::deltaTime();
    if (d < s + kAggressiveStrikeMargin) {
        setGait(enemy::Gait::strike);
        ai->setSpeed(kStrikeSpeed);
        strikeStance();
        return;
    }
    setGait(enemy::Gait::run);
    ai->setSpeed(runinplace ? runspeed : kCrawlSpeed);
    enemy::groanTimer(voice.get(), groan, waittime, dt);
}

void ZombieNormal::moveOrdinary(float d, float s, float dt) {
    if (waitattack > 0) waitattack -= dt;
    const float D = static_cast<float>(distancetorun);
    const float running = runinplace ? runspeed + kChaseBoost : kCrawlSpeed;
    if (d >= D && d > kWalkBandEnd) {
        setGait(enemy::Gait::run);
        ai->setSpeed(running);
        ai->setAngularSpeed(kRunTurn);
        enemy::groanTimer(voice.get(), groan, waittime, dt);
    } else if (d >= D) {
        setGait(enemy::Gait::walk);
        enemy::groanTimer(voice.get(), groan, waittime, dt);
        ai->setSpeed(walkinplace ? walkspeed + kChaseBoost : kCrawlSpeed);
        ai->setAngularSpeed(d >= 2 * D ? kWalkTurnFar : kWalkTurnNear);
    } else if (d >= s + kStrikeMargin) {
        setGait(enemy::Gait::run);
        ai->setSpeed(running);
        ai->setAngularSpeed(kRunTurn);
        enemy::groanTimer(voice.get(), groan, waittime, dt);
    } else {
        // After a landed blow the zombie shuffles on the spot until it may strike again.
        bool mayStrike = waitattack <= 0;
        setGait(mayStrike ? enemy::Gait::strike : enemy::Gait::walk);
        ai->setSpeed(kStrikeSpeed);
        strikeStance();
    }
}

void ZombieNormal::strikeStance() {
    enemy::turnAndAim(transform(), hitpoint.get(), player.get(), Time::deltaTime());
}

void ZombieNormal::setGait(enemy::Gait gait) {
    for (Animator* a : {anm.get(), anm1.get()}) enemy::setGait(a, gait);
}

void ZombieNormal::setTrigger(const char* name) {
    for (Animator* a : {anm.get(), anm1.get()})
        if (a) a->setTrigger(name);
}

void ZombieNormal::onOwnModelEvent(void (ZombieNormal::*op)()) {
    if (anm1 && !enemy::fullDetailVisible(lod_.get())) return;
    (this->*op)();
}

}  // namespace ob::game
