/*
 * Counts down a barrel's health and, at zero, hurts what is around it, leaves a wreck and a blast
 * behind and destroys the barrel. Neighbouring barrels lose health through the same path, so one
 * explosion can run nested inside another.
 */
#include "game/missions/interactables/barrel.h"

#include <algorithm>
#include <vector>

#include "game/player/PlayerMovementScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace ob::game {

namespace {
template <class T>
bool firstTime(std::vector<T*>& seen, T* item) {
    if (std::find(seen.begin(), seen.end(), item) != seen.end()) return false;
    seen.push_back(item);
    return true;
}
}  // namespace

void barrel::healthDec() {
    // Health is already 0 when explode runs, so a neighbour's blast hitting this barrel back
    // returns here; without this, two barrels would set each other off endlessly.
    if (health <= 0) return;
    --health;
    if (health == 0) explode();
}

void barrel::explode() {
    hurtAround();
    leaveRemains();
    engine().destroy(gameObject());
}

void barrel::hurtAround() {
    Vec3 centre = transform().position();
    // A player or a crab monster made of several colliders is hurt once per blast.
    std::vector<PlayerMovementScript*> players;
    std::vector<CrabMonsterTarget*> crabs;
    std::vector<Rigidbody*> bodies;
    for (Collider* c : Physics::overlapSphere(centre, kBlastRadius)) {
        GameObject& object = c->gameObject();
        if (object.compareTag("Player")) {
            auto* player = object.getComponentInParent<PlayerMovementScript>();
            if (player && firstTime(players, player))
                player->takeDamage(kPlayerDamage, &gameObject());
        }
        if (object.compareTag("barrel"))
            if (auto* other = object.getComponent<ExplosiveBarrelTarget>()) other->healthDec();
        if (auto* crab = object.getComponentInParent<CrabMonsterTarget>();
            crab && firstTime(crabs, crab))
            crab->expl(kCrabMonsterDamage);
        // Players are left out of the push, and a body with several colliders gets one impulse.
        Rigidbody* body = c->attachedRigidbody();
        if (body && !object.compareTag("Player") && firstTime(bodies, body))
            body->addExplosionForce(kBlastImpulse, centre, kBlastRadius, 1, ForceMode::impulse);
    }
}

void barrel::leaveRemains() {
    // Both are children of the barrel, so they are detached, keeping their place in the world,
    // before explode destroys it.
    for (const Ref<GameObject>& part : {burnedBarr, explosion}) {
        if (!part) continue;
        part->setParent(nullptr, true);
        part->setActive(true);
    }
    // Only the blast is timed to vanish; the wreck stays.
    if (explosion) engine().destroy(*explosion, kExplosionLife);
}

}  // namespace ob::game
