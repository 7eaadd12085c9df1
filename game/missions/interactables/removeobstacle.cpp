/*
 * Offers the obstacle for gold while a player touches its trigger, then runs its removal once
 * startClearing is called. The lock icon's active flag doubles as the lock state: the trigger
 * callbacks read it, and the sequence turns it off before its first wait, so entering during the
 * removal brings up no prompt. The price is only shown and reported here; nothing is deducted.
 */
#include "game/missions/interactables/removeobstacle.h"

#include "game/missions/interactables/PlayerContact.h"
#include "game/player/PlayerMovementScript.h"
#include "game/records/ZombieRecord.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace ob::game {

void removeobstacle::awake() {
    if (!ads) ads = gameObject().getComponent<AudioSource>();
}

std::string removeobstacle::promptText() const {
    return "to clear obsticles [coin " + std::to_string(goldneed) + "]";
}

bool removeobstacle::locked() const {
    // Without an icon this is false, so the obstacle never offers its prompt.
    return lockIcon && lockIcon->activeSelf();
}

void removeobstacle::onTriggerEnter(Collider& other) {
    if (PlayerMovementScript* player = playerTouching(other); player && locked())
        player->EnableActionButton(&gameObject(), promptText());
}

void removeobstacle::onTriggerExit(Collider& other) {
    if (PlayerMovementScript* player = playerTouching(other); player && locked())
        player->EnableActionButton(&gameObject(), "");
}

void removeobstacle::startClearing() {
    startSequence("dest", dest());
}

Sequence removeobstacle::dest() {
    if (ads) ads->play();
    openArea();
    if (lockIcon) lockIcon->setActive(false);
    burst();
    if (auto* animator = gameObject().getComponentInParent<Animator>())
        animator->setTrigger("unlock");

    co_await wait(kEffectTime);
    // burst() has detached the effect, so destroying the root below would not take it along.
    if (thunderParticles) engine().destroy(*thunderParticles);
    co_await wait(kRemovalWait);
    // The root goes, not just this object, taking any parent that holds the animator with it.
    engine().destroy(transform().root().gameObject());
}

void removeobstacle::openArea() {
    // Listeners (the night city's spawner) run now, before the obstacle is gone.
    ZombieRecord::Unlockarea.raise(areacode);
}

void removeobstacle::burst() {
    if (!thunderParticles) return;
    thunderParticles->setActive(true);
    // Freed from the obstacle so its removal does not cut the effect short.
    thunderParticles->setParent(nullptr, true);
}

}  // namespace ob::game
