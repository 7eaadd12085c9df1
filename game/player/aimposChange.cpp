#include "game/player/aimposChange.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace ob::game {

void aimposChange::start() {
    gs = gameObject().getComponent<BulletSpawnUser>();
    if (gs)
        gsRef_ = dynamic_cast<Component*>(gs);
    else
        log::warning("aimposChange", "No gun on " + gameObject().name() + ".");
}

void aimposChange::update() {
    if (!gs || !gsRef_) return;
    const Input& in = engine().input();
    const bool aiming = in.virtualAxis("Aim") >= 1 || in.button("aim");
    gs->setBulletSpawnPlace(aiming ? aim.get() : normal.get());
}

}  // namespace ob::game
