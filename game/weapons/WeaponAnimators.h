#pragma once
// The animator controllers of the first-person hands and of the crosshair.
#include "platform/anim/AnimatorController.h"

namespace ob::game {

// Hands-and-gun states on layer 0 ("Base"): "idle", "walk", "run",
// "Player_AImpose", "Player_Reload", "Character_Malee", "changingWeapon";
// layer 1 ("Foregrip") holds the left hand on a foregrip when weighted 1;
// layer 2 ("Fire") plays "fire" on the trigger of that name.
// Parameters: float "walkSpeed", bool "aiming", int "maxSpeed", bool
// "reloading", "meeleAttack", "shoot", "changingWeapon", trigger "fire".
// The reload state lasts `reloadSeconds` and is left once "reloading" clears.
SharedAnimatorController makeHandsController(float reloadSeconds);

// Crosshair states "idle", "walking", "running" (bools "walking", "running")
// and the short "crosshairShoot" a shot plays.
SharedAnimatorController makeCrosshairController();

}  // namespace ob::game
