#pragma once
// How the world's interactables recognise the player in their triggers.
#include "platform/physics/Collider.h"

namespace ob::game {

class PlayerMovementScript;

// The player's movement script when `other` is one of the player's colliders
// (tagged "Player"), else nullptr.
PlayerMovementScript* playerTouching(Collider& other);

}  // namespace ob::game
