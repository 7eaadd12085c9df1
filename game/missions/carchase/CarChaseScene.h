#pragma once
// Mission 3, the turret car chase (scene 8): the pickup drives itself down the
// road out of the city while the player works its mounted gun.
#include "game/scenes/SceneIndex.h"
#include "platform/core/Engine.h"

namespace ob::game {

void buildCarChaseScene(Scene& scene);
// Registers the scene (and the player's and weapons' templates it needs).
void registerCarChase(Engine& engine);

}  // namespace ob::game
