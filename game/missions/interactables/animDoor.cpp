/*
 * Opens and closes the door as the player's colliders cross its trigger; both handlers go through
 * Doorstate, which sets the animator's bool and sounds the clip.
 */
#include "game/missions/interactables/animDoor.h"

#include "game/missions/interactables/PlayerContact.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace ob::game {

void animDoor::awake() {
    // References assigned beforehand are kept; only unset ones are looked up.
    if (!anm) anm = gameObject().getComponentInChildren<Animator>();
    if (!ads) ads = gameObject().getComponent<AudioSource>();
}

void animDoor::onTriggerEnter(Collider& other) {
    if (playerTouching(other)) Doorstate(true);
}

void animDoor::onTriggerExit(Collider& other) {
    if (playerTouching(other)) Doorstate(false);
}

void animDoor::Doorstate(bool openn) {
    if (anm) anm->setBool("open", openn);
    if (ads && open) ads->playOneShot(open);
}

}  // namespace ob::game
