/*
 * Switches the dog off in awake() and on again from a timed sequence, run on an object detached
 * from it.
 */
#include "game/enemies/doginit.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace ob::game {

namespace {
constexpr double kHiddenSeconds = 2;
constexpr float kLifetimeSeconds = 8;
}  // namespace

void doginit::awake() {
    // Read before the detach below, after which the root would be this object itself.
    dog = &transform().root().gameObject();
    gameObject().setParent(nullptr, true);
    if (dog && dog.get() != &gameObject()) dog->setActive(false);
    startSequence("wake", wakeLater());
    engine().destroy(gameObject(), kLifetimeSeconds);
}

Sequence doginit::wakeLater() {
    co_await wait(kHiddenSeconds);
    wakedog();
}

void doginit::wakedog() {
    if (dog && dog.get() != &gameObject()) dog->setActive(true);
}

}  // namespace ob::game
