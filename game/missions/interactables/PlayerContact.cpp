/*
 * Resolves a touching collider to the player's movement script, testing the tag first so other
 * objects skip the parent search.
 */
#include "game/missions/interactables/PlayerContact.h"

#include "game/player/PlayerMovementScript.h"
#include "platform/core/GameObject.h"

namespace ob::game {

PlayerMovementScript* playerTouching(Collider& other) {
    GameObject& object = other.gameObject();
    if (!object.compareTag("Player")) return nullptr;
    return object.getComponentInParent<PlayerMovementScript>();
}

}  // namespace ob::game
