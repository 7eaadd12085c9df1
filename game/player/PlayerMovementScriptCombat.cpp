// PlayerMovementScript: the melee blow and the death sequence.
#include "game/player/MouseLookScript.h"
#include "game/player/PlayerContracts.h"
#include "game/player/PlayerMovementScript.h"
#include "game/records/Rewards.h"
#include "game/records/bl_DamageDelegate.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace ob::game {

namespace {
constexpr float kMeleeReach = 2;  // metres
constexpr int kMeleeDamage = 80;
constexpr int kMeleeVibrationMs = 160;
// Sideways spread of the outer melee rays, in world axes.
constexpr Vec3 kMeleeSpread{0.5f, 0, 0};
constexpr float kDeathVolumeDb = -20;
}  // namespace

void PlayerMovementScript::RaycastForMeleeAttacks() {
    if (!meelehit) {
        log::warning("PlayerMovementScript", "Missing melee origin.");
        return;
    }
    Vec3 forward = meelehit->transform().forward();
    struct Ray {
        Vec3 dir;
        RaycastHit* out;
    } rays[] = {{forward + kMeleeSpread, &hit1}, {forward, &hit3}, {forward - kMeleeSpread, &hit2}};
    for (const Ray& r : rays)
        if (meleeRay(r.dir, *r.out) && strikeAt(*r.out)) {
            landBlow();
            return;
        }
}

bool PlayerMovementScript::meleeRay(Vec3 dir, RaycastHit& out) {
    out = RaycastHit{};
    return castPastSelf(meelehit->transform().position(), dir, kMeleeReach,
                        layers::kAll & ~ignoreLayer, out);
}

bool PlayerMovementScript::strikeAt(const RaycastHit& hit) {
    Collider* collider = hit.collider.get();
    if (!collider) return false;
    GameObject& struck = collider->gameObject();
    if (struck.compareTag("Zombie")) {
        if (auto* z = struck.getComponent<MeleeTarget>())
            z->meleeDamage(kMeleeDamage);
        else
            log::warning("PlayerMovementScript", "Missing zombie on " + struck.name() + ".");
        return true;
    }
    if (struck.compareTag("zombiedog")) {
        if (auto* dog = struck.getComponentInParent<MeleeTarget>())
            dog->meleeDamage(kMeleeDamage);
        else
            log::warning("PlayerMovementScript", "Missing zombie dog on " + struck.name() + ".");
        return true;
    }
    if (struck.compareTag("zombieboss")) {
        // The boss and the ghoul share the tag; the blow lands even when neither is there.
        if (auto* boss = struck.getComponent<MeleeTarget>()) boss->meleeDamage(kMeleeDamage);
        return true;
    }
    // Practice targets are told by their body's object; the swing goes on to the next ray.
    if (GameObject* target = hit.gameObject.get(); target && target->compareTag("Tutorial"))
        hitPracticeTarget(*target);
    return false;
}

void PlayerMovementScript::landBlow() {
    if (melee) melee->setActive(true);
    vibrate(kMeleeVibrationMs);
    bl_DamageDelegate::incCoins(rewards::headshot);
}

void PlayerMovementScript::hitPracticeTarget(GameObject& target) {
    if (auto* animator = target.getComponentInParent<Animator>())
        animator->setInteger("state", 2);  // the target's "hit" pose
    else
        log::warning("PlayerMovementScript", "Missing animator on " + target.name() + ".");
    if (auto* tut = gameObject().getComponent<TutorialProgress>())
        tut->nextlvl();
    else
        log::warning("PlayerMovementScript", "Missing tutorial.");
}

void PlayerMovementScript::dieNow() {
    if (rb) engine().destroy(*rb);
    if (auto* music = engine().findObjectOfType<MusicPlayer>()) {
        music->playOnce(die);
    } else {
        // Development scenes have no music player; the death is still heard.
        log::warning("PlayerMovementScript", "Missing music player.");
        if (_hitSound && die) _hitSound->playOneShot(die);
    }
    if (mainaudiomixer) mainaudiomixer->setFloat("volume", kDeathVolumeDb);
    lowhealth(false);  // the heartbeat ends with the recovered sigh; the filter may open
    if (auto* capsule = gameObject().getComponent<CapsuleCollider>()) capsule->setEnabled(false);
    if (auto* animator = gameObject().getComponent<Animator>()) animator->setEnabled(true);
    if (auto* look = gameObject().getComponent<MouseLookScript>()) engine().destroy(*look);
    engine().destroy(*this);
}

}  // namespace ob::game
