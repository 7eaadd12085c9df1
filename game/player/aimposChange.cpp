/*
 * Finds the gun once at start, then hands it one of two spawn points each frame.
 */
#include "game/player/aimposChange.h"

#include "game/vocabulary/InputNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ob::game {

void aimposChange::start() {
    gs = gameObject().getComponent<BulletSpawnUser>();
    // The raw interface pointer cannot tell when the gun is destroyed; the Ref to the same
    // component can.
    if (gs)
        gsRef_ = dynamic_cast<Component*>(gs);
    else
        log::warning("aimposChange", "No gun on " + gameObject().name() + ".");
}

void aimposChange::update() {
    if (!gs || !gsRef_) return;
    const Input& in = engine().input();
    const bool aiming = in.virtualAxis(virtual_input::kAim) >= 1 || in.button(device_input::kAim);
    gs->setBulletSpawnPlace(aiming ? aim.get() : normal.get());
}

}  // namespace ob::game
