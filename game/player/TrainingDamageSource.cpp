/*
 * Deals timed damage to the tagged player within reach, then adds stress to the player's camera if
 * it can be shaken.
 */
#include "game/player/TrainingDamageSource.h"

#include "game/player/PlayerMovementScript.h"
#include "game/player/StressReceiver.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace ob::game {

void TrainingDamageSource::update() {
    GameObject* player = engine().findWithTag("Player");
    if (!player || Time::time() < nextHit_) return;
    if (glm::distance(player->transform().position(), transform().position()) > reach) return;
    auto* move = player->getComponent<PlayerMovementScript>();
    if (!move) return;
    move->takeDamage(damage, &gameObject());
    // A blow shakes the view like a zombie's.
    if (move->cameraMain)
        if (auto* shake = move->cameraMain->gameObject().getComponent<StressReceiver>())
            shake->InduceStress(Random::range(0.2f, 0.4f));
    // Moves on only after a delivered hit, so a player who arrives later is struck at once; a hit
    // at 10.0 allows the next from 11.5.
    nextHit_ = Time::time() + interval;
}

}  // namespace ob::game
