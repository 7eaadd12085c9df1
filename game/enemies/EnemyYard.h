#pragma once
// A development scene (not a mission): a walled yard at night with crates and
// a long wall to steer round, the player in the middle and a first wave of every
// walking zombie around the armed player and a ghoul behind the long wall, so the chase, the blows,
// hits, falls and the corpse rule can be watched (or run headless). Keys z, x, g, b and h spawn
// more (EnemyWaveSpawner).
#include <string_view>

#include "game/scenes/SceneIndex.h"
#include "platform/core/Engine.h"

namespace ob::game {

// Registers the yard under `buildIndex` (and the player and weapon templates when missing).
void registerEnemyYard(Engine& engine, int buildIndex);

}  // namespace ob::game
