#pragma once
// The forest's ground, as the mission scene builds it: a clearing the player
// holds, with fallen logs, rocks and a dying campfire for cover and light, and
// dense pine woods all round it under moonlight and mist. Trees and grass
// patches are separate children of "Trees" and "Grass", one of each per index,
// so the quality setting can thin them together.
#include <vector>

#include "platform/core/Scene.h"

namespace ob::game {

struct ForestWoods {
    GameObject* grass = nullptr;       // parent of the grass patches
    GameObject* trees = nullptr;       // parent of the trees, as many as patches
    std::vector<Vec3> spawnPoints;     // in the dark round the clearing
    std::vector<Vec3> ghoulEntrances;  // deeper in the woods
};

inline constexpr Vec3 kForestPlayerStart{0, 1.05f, 0};
inline constexpr float kClearingRadius = 14;  // metres of open ground round the centre
inline constexpr Vec4 kForestSky{0.015f, 0.025f, 0.03f, 1};

ForestWoods buildForestWoods(Scene& scene);
// Moonlight, ambient, fog and the mist drifting between the trunks.
void forestLighting(Scene& scene);

}  // namespace ob::game
