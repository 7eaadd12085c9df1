#pragma once
// Every scene of the game by build index, in the order the game ships them.
#include "game/scenes/SceneIndex.h"
#include "platform/core/Engine.h"

namespace ob::game {

void registerScenes(Engine& engine);

}  // namespace ob::game
