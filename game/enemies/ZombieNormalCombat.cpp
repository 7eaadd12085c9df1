// ZombieNormal: the blow, hits, death and the animation events' sounds.
#include "game/enemies/EnemyCommon.h"
#include "game/enemies/ZombieNormal.h"
#include "game/player/PlayerMovementScript.h"
#include "game/player/StressReceiver.h"
#include "game/records/bl_DamageDelegate.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/MeshRenderer.h"

namespace ob::game {

void ZombieNormal::attack() {
    // A blow whose mark passes in the frame of death is never struck.
    if (death) return;
    enemy::mostlyPlayWhenIdle(voice.get(), attackaud);
    if (!enemy::landBlow(hitpoint.get(), PlayerController.get(), blowDamage, gameObject())) return;
    if (shake) enemy::shakeAfterBlow(&shake->gameObject());
    waitattack = blowPause;
}

void ZombieNormal::playfootstep() {
    enemy::playRandom(legs.get(), footsteps);
}

void ZombieNormal::playfallsound() {
    enemy::playOnce(voice.get(), fallsound);
}

void ZombieNormal::damage(int amount, bool headshot) {
    setGait(enemy::Gait::still);
    if (enemy::takeHit(voice.get(), hit, health, headshot ? 2 * amount : amount)) dead(headshot);
}

void ZombieNormal::dead(bool headshot) {
    if (death) return;
    // Marked first, so a reward listener that hits the zombie again cannot pay twice.
    death = true;
    bl_DamageDelegate::incCoins(enemy::kKillReward);
    enemy::playOnce(voice.get(), die);
    if (headshot) hideHead();
    setTrigger(enemy::fallTrigger(transform(), player.get()));
    if (ai) ai->stop();
    if (headcolid) headcolid->setEnabled(false);
    if (colid) colid->setEnabled(false);
    startwait = enemy::kCorpseSeconds;
}

void ZombieNormal::hideHead() {
    if (head) {
        head->setEnabled(false);
        if (headlod) headlod->setEnabled(false);
    } else {
        enemy::shrinkHead(headbone.get(), headbonelod.get());
    }
    enemy::burstHead(headshoteff.get());
}

}  // namespace ob::game
