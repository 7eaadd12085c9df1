#pragma once
// The helicopter extraction (kHelicopterScene): the gunner rides in the open side
// door of a helicopter over a ruined city block at dusk, clears the walkers at
// three crossings from the air, and the helicopter lands on the hospital roof.
#include <string_view>

#include "game/scenes/SceneIndex.h"
#include "platform/core/Engine.h"

namespace ob::game {

// Counted walkers at each crossing, by the saved difficulty.
int walkersPerCrowd(int difficulty);

// Registers the scene, and the player, walker and weapon templates when missing.
void registerHelicopterScene(Engine& engine);
void buildHelicopterScene(Scene& scene);

}  // namespace ob::game
