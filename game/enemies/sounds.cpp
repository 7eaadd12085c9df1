/*
 * Passes three animation events to the ZombieNormal above it, each tested by relaying() as it
 * arrives. Until start() has found the zombie, events are dropped.
 */
#include "game/enemies/sounds.h"

#include "game/enemies/EnemyCommon.h"
#include "game/enemies/ZombieNormal.h"
#include "platform/core/GameObject.h"
#include "platform/render/LodGroup.h"

namespace ob::game {

sounds::sounds() {
    bindAnimationEvent("playfootstep", [this](const AnimationEvent&) { playfootstep(); });
    bindAnimationEvent("playfallsound", [this](const AnimationEvent&) { playfallsound(); });
    bindAnimationEvent("attack", [this](const AnimationEvent&) { attack(); });
}

void sounds::start() {
    lod = gameObject().getComponentInParent<LodGroup>();
    zombie = gameObject().getComponentInParent<ZombieNormal>();
}

bool sounds::relaying() const {
    // The inverse of the test in ZombieNormal::onOwnModelEvent, so of two mirrored animators only
    // one lands the blow.
    return zombie && !enemy::fullDetailVisible(lod.get());
}

void sounds::playfootstep() {
    if (relaying()) zombie->playfootstep();
}

void sounds::playfallsound() {
    if (relaying()) zombie->playfallsound();
}

void sounds::attack() {
    if (relaying()) zombie->attack();
}

}  // namespace ob::game
