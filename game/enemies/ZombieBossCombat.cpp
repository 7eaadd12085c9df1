// ZombieBoss: the blow, hits, death and the animation events' sounds.
#include "game/enemies/EnemyCommon.h"
#include "game/enemies/ZombieBoss.h"
#include "game/player/PlayerMovementScript.h"
#include "game/records/bl_DamageDelegate.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"

namespace ob::game {

namespace {
constexpr float kBlowDamage = 80;
}  // namespace

void ZombieBoss::attack() {
    if (death) return;
    enemy::playOnce(voice.get(), attackaud);
    if (!hitpoint || !enemy::strikeReachesPlayer(*hitpoint)) return;
    if (PlayerController) PlayerController->takeDamage(kBlowDamage, &gameObject());
    enemy::shakeAfterBlow(maincam ? &maincam->gameObject() : nullptr);
}

void ZombieBoss::playfootstep() {
    enemy::playRandom(legs.get(), footsteps);
}

void ZombieBoss::playfallsound() {
    enemy::playOnce(voice.get(), fallsound);
}

void ZombieBoss::damage(int amount, bool headshot) {
    setBools(false, false, false);
    enemy::mostlyPlayWhenIdle(voice.get(), hit);
    health -= headshot ? 2 * amount : amount;
    if (health <= 0) dead(headshot);
}

void ZombieBoss::dead(bool headshot) {
    // A blast that reaches head and body in one go kills the boss once.
    if (death) return;
    death = true;
    bl_DamageDelegate::incCoins(enemy::kKillReward);
    enemy::playOnce(voice.get(), die);
    if (headshot) {
        if (headbone) {
            headbone->transform().setLocalScale(Vec3{0});
            if (headbonelod) headbonelod->transform().setLocalScale(Vec3{0});
        }
        enemy::burstHead(headshoteff.get());
    }
    bool facingPlayer = player && enemy::playerInFront(transform(), player->transform().position());
    if (anm) anm->setTrigger(facingPlayer ? "dieback" : "diefront");
    if (ai) ai->stop();
    if (headbone)
        if (auto* headCapsule = headbone->getComponent<CapsuleCollider>())
            headCapsule->setEnabled(false);
    if (auto* body = gameObject().getComponent<CapsuleCollider>()) body->setEnabled(false);
    if (trails) engine().destroy(*trails);
    startwait = enemy::kCorpseSeconds;
}

}  // namespace ob::game
