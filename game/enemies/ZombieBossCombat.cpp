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

// The attack sound plays whether or not the blow lands; the camera shakes only after a landed one.
// The death check silences a strike clip whose event still fires after the kill.
void ZombieBoss::attack() {
    if (death) return;
    enemy::playOnce(voice.get(), attackaud);
    if (!enemy::landBlow(hitpoint.get(), PlayerController.get(), blowDamage, gameObject())) return;
    enemy::shakeAfterBlow(maincam ? &maincam->gameObject() : nullptr);
}

void ZombieBoss::playfootstep() {
    enemy::playRandom(legs.get(), footsteps);
}

void ZombieBoss::playfallsound() {
    enemy::playOnce(voice.get(), fallsound);
}

void ZombieBoss::damage(int amount, bool headshot) {
    setGait(enemy::Gait::still);
    // A headshot doubles the amount before it is taken off: 50 to the head counts as 100, the
    // boss's whole starting health.
    if (enemy::takeHit(voice.get(), hit, health, headshot ? 2 * amount : amount)) dead(headshot);
}

void ZombieBoss::dead(bool headshot) {
    // A blast that reaches head and body in one go kills the boss once.
    if (death) return;
    // Set before anything else, so a second call pays no second reward and starts no second fall.
    death = true;
    bl_DamageDelegate::incCoins(enemy::kKillReward);
    enemy::playOnce(voice.get(), die);
    if (headshot) {
        enemy::shrinkHead(headbone.get(), headbonelod.get());
        enemy::burstHead(headshoteff.get());
    }
    // The fall is chosen from where the player stands relative to the boss.
    if (anm) anm->setTrigger(enemy::fallTrigger(transform(), player.get()));
    if (ai) ai->stop();
    if (headbone)
        if (auto* headCapsule = headbone->getComponent<CapsuleCollider>())
            headCapsule->setEnabled(false);
    // With both capsules off, the corpse neither blocks the way nor takes further hits on them.
    if (auto* body = gameObject().getComponent<CapsuleCollider>()) body->setEnabled(false);
    if (trails) engine().destroy(*trails);
    // The wake-up timer is reused: from here `fixedUpdate` passes it to `pausedOrDead` as the
    // corpse's time.
    startwait = enemy::kCorpseSeconds;
}

}  // namespace ob::game
