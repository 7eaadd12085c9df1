/*
 * Sells an ammo refill through the player's action button. Entering the trigger remembers the
 * visitor and shows the prompt; Purchase() refills that remembered player, so it depends on an
 * earlier entry.
 */
#include "game/missions/TrainingSupplyStand.h"

#include "game/player/PlayerMovementScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace ob::game {

std::string TrainingSupplyStand::prompt() const {
    return "to purchase '" + type + "' [coin " + std::to_string(goldneed) + "]";
}

PlayerMovementScript* TrainingSupplyStand::visitor(Collider& other) {
    if (!other.hitObject().compareTag("Player")) return nullptr;
    return other.hitObject().getComponent<PlayerMovementScript>();
}

void TrainingSupplyStand::onTriggerEnter(Collider& other) {
    PlayerMovementScript* player = visitor(other);
    if (!player) return;
    script_ = player;
    // Each entry starts a new visit, so the exit after a later visit without a purchase clears the
    // prompt again.
    justbought = false;
    player->EnableActionButton(&gameObject(), prompt());
}

void TrainingSupplyStand::onTriggerExit(Collider& other) {
    PlayerMovementScript* player = visitor(other);
    if (!player || justbought) return;
    player->EnableActionButton(&gameObject(), "");
}

// A stand without a till sound still sells.
void TrainingSupplyStand::Purchase() {
    if (ads) ads->play();
    justbought = true;
    if (script_) script_->refillammo();
}

}  // namespace ob::game
