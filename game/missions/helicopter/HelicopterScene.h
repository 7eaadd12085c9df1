#pragma once
// The helicopter extraction (build index 9): the gunner rides in the open side
// door of a helicopter over a ruined city block at dusk, clears the walkers at
// three crossings from the air, and the helicopter lands on the hospital roof.
#include <string_view>

#include "platform/core/Engine.h"

namespace ob::game {

inline constexpr int kHelicopterSceneIndex = 9;
inline constexpr std::string_view kHelicopterSceneName = "Helicopter Extraction";

// Counted walkers at each crossing, by the saved difficulty.
int walkersPerCrowd(int difficulty);

// Registers the scene, and the player, walker and weapon templates when missing.
void registerHelicopterScene(Engine& engine);
void buildHelicopterScene(Scene& scene);

}  // namespace ob::game
