#pragma once
// The last mission (kCrabArenaScene): the crab monster in a walled container
// yard on the docks. The fight starts as the player steps out of the entry
// lane; the barrels about the yard blow up under fire and stagger the crab.
// Its death opens the north gate; walking out through it ends the story.
#include "platform/core/Engine.h"

namespace ob::game {

// Registers the scene, and the player, crab, interactable and weapon templates when missing.
void registerCrabArena(Engine& engine);
void buildCrabArenaScene(Scene& scene);

}  // namespace ob::game
