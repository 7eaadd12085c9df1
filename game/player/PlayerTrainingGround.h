#pragma once
// A small development scene (not a mission) for the player: a sunlit yard with
// surfaces of every footstep kind, steps and a wall, a fire pit and a dummy that
// hits back, so walking, running, crouching, jumping, climbing, burning, damage,
// recovery, death and the summary can be tried before any mission exists.
#include <string_view>

#include "game/scenes/SceneIndex.h"
#include "platform/core/Engine.h"

namespace ob::game {

// Registers the scene under `buildIndex` (and the "Player" template when missing).
void registerPlayerTrainingGround(Engine& engine, int buildIndex);

}  // namespace ob::game
