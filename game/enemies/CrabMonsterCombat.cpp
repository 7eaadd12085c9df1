// CrabMonster: the claw strike, hits, explosions and death.
#include "game/enemies/CrabMonster.h"
#include "game/enemies/EnemyCommon.h"
#include "game/player/PlayerMovementScript.h"
#include "game/records/bl_DamageDelegate.h"
#include "game/vocabulary/WorldNames.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Slider.h"

namespace ob::game {

namespace {
// The claw's rays pass through the crab's own shell and the shots in the air.
constexpr LayerMask kStrikeMask = layers::kDefaultRaycast & ~layers::bit(layers::Enemy) &
                                  ~layers::bit(layers::EnemyHead) &
                                  ~layers::bit(layers::Projectile) & ~layers::bit(layers::Trigger);
}  // namespace

// Runs on the strike clips' "attack" event. Three rays fan out from hitpoint, the straight one
// first; the first to meet the player lands the blow and ends the strike, so one swing can't hurt
// twice. Damage grows with the stage: 30, 60, 90.
void CrabMonster::attack() {
    if (deadd) return;
    // Chooses the claw for the strike after this one: at the end of the clip the controller goes
    // to atkR on true and atkL on false, or repeats the claw already in use.
    if (anm) anm->setBool("type", Random::range(0, 2) == 0);
    if (stage >= 1 && stage <= static_cast<int>(attacks.size()))
        enemy::playOnce(ads.get(), attacks[stage - 1]);
    if (!hitpoint) return;
    const Transform& origin = hitpoint->transform();
    const Vec3 forward = origin.forward();
    const Vec3 rays[] = {forward, forward + Vec3{kRaySpread, 0, 0},
                         forward - Vec3{kRaySpread, 0, 0}};
    for (Vec3 direction : rays) {
        RaycastHit hit;
        if (!Physics::raycast(origin.position(), glm::normalize(direction), hit, kStrikeReach,
                              kStrikeMask))
            continue;
        GameObject* struck = hit.collider ? &hit.collider->gameObject() : nullptr;
        if (!struck) continue;
        if (struck->compareTag("Player")) {
            if (pms) pms->takeDamage(static_cast<float>(stage * kBlowPerStage), &gameObject());
            startSequence("slowdown", slowDown());
            return;
        }
        // No return here: the remaining rays still go out, and healthDec is called for each one
        // that meets a barrel.
        if (struck->compareTag("barrel"))
            if (auto* b = struck->getComponent<ExplosiveBarrelTarget>()) b->healthDec();
    }
}

Sequence CrabMonster::slowDown() {
    if (anm) anm->setSpeed(kSlowPlayback);
    // At 0.3 speed, 0.8 s moves the clip on by only 0.24 s, which puts off the next strike by
    // about 0.56 s.
    co_await wait(kSlowSeconds);
    if (anm) anm->setSpeed(1);
}

void CrabMonster::instBlood(Vec3 pos, Vec3 rot, int dmg) {
    bl_DamageDelegate::incCoins(kBulletCoins);
    // The stage is the one set by the last update, so the shot that takes health below t still
    // shows the armour effect.
    const std::string& effect = stage > 2 ? blood : metal;
    if (!effect.empty()) engine().instantiate(effect, pos, fromEuler(rot), &gameObject());
    health -= dmg;
    showHealth();
}

void CrabMonster::expl(int dmg) {
    if (deadd) return;
    startSequence("explosion", stagger(dmg));
}

Sequence CrabMonster::stagger(int dmg) {
    canStart = false;
    // With canStart off, chase no longer runs, so the agent has to be halted here.
    if (agent) agent->setSpeed(0);
    health -= dmg;
    enemy::playOnce(ads.get(), hurt);
    showHealth();
    if (anm) anm->setBool("explosion", true);
    co_await waitReal(kStaggerRealSeconds);
    // The controller goes from stagger back to walk only with this flag false.
    if (anm) anm->setBool("explosion", false);
    co_await wait(kStaggerGameSeconds);
    // Dead meanwhile, the death holds it still; blasted before the fight began, it
    // goes back to waiting (woken, it would stand with no pace and no start).
    if (!deadd && fightStarted_) canStart = true;
}

void CrabMonster::die() {
    if (deadd) return;
    bl_DamageDelegate::incCoins(kDeathCoins);
    if (anm) anm->setTrigger("dead");
    enemy::playOnce(ads.get(), dead);
    canStart = false;
    if (agent) {
        agent->setSpeed(0);
        agent->stop();
    }
    // From here attack, expl, startit and a second die return at once, and a stagger still waiting
    // leaves canStart off.
    deadd = true;
    if (door2) door2->setActive(true);
    if (healthBar) healthBar->gameObject().setActive(false);
    if (door)
        if (auto* box = door->getComponent<BoxCollider>()) box->setEnabled(true);
    startSequence("message", showMessage());
}

void CrabMonster::dropMessage() {
    stopSequence("message");
}

Sequence CrabMonster::showMessage() {
    co_await wait(kMessageDelay);
    if (message) message->setActive(true);
}

}  // namespace ob::game
