#pragma once
// Every scene of the game by build index, in the order the game ships them.
#include "platform/core/Engine.h"

namespace ob::game {

inline constexpr int kBootSceneIndex = 0;

void registerScenes(Engine& engine);

}  // namespace ob::game
