/*
 * Turns input into punches: each update reads the controls once, then holds the press back if the
 * cooldown is running or a gun is in hand.
 */
#include "game/missions/base/BareHandsMelee.h"

#include "game/player/PlayerMovementScript.h"
#include "game/vocabulary/InputNames.h"
#include "game/weapons/GunInventory.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace ob::game {

void BareHandsMelee::awake() {
    player_ = gameObject().getComponent<PlayerMovementScript>();
}

bool BareHandsMelee::holdsGun() const {
    auto* weapons = gameObject().getComponent<GunInventory>();
    return weapons && GunInventory::gunOf(weapons->currentGun) != nullptr;
}

bool BareHandsMelee::strikePressed() {
    const Input& in = engine().input();
    bool fire = in.virtualAxis(virtual_input::kShoot) >= 1 || in.button(device_input::kShoot);
    bool firePressed = fire && !fireHeld_;
    fireHeld_ = fire;
    return firePressed || in.virtualButtonDown(virtual_input::kMelee) ||
           in.buttonDown(device_input::kMelee);
}

void BareHandsMelee::update() {
    // Read before the early return so that fireHeld_ follows the control in every update.
    // Otherwise fire held down with a gun in hand could count as a new press once the gun is gone.
    bool pressed = strikePressed();
    if (!player_ || !pressed || Time::time() < nextStrikeAt_ || holdsGun()) return;
    // With the default cooldown, a punch at 10.0 s blocks the next one until 10.6 s.
    nextStrikeAt_ = Time::time() + cooldown;
    player_->RaycastForMeleeAttacks();
}

}  // namespace ob::game
