#pragma once
// The forest mission (build index 7): ForestController's five-minute hold in a
// clearing of night woods, story or survival by the saved "survival" flag.
#include <string>
#include <string_view>
#include <vector>

#include "game/enemies/EnemyTemplates.h"
#include "game/scenes/SceneIndex.h"
#include "platform/core/Engine.h"

namespace ob::game {

// The enemy templates of the forest: the walkers its spawner sends and the
// ghoul of its two ambushes, released after these seconds of the hold.
struct ForestCast {
    std::vector<std::string> walkers{kWalkingZombieTemplates.begin(),
                                     kWalkingZombieTemplates.end()};
    std::string ghoul{kGhoulTemplate};
    std::vector<float> ghoulReleases{100, 190};
};

// Registers the scene, and the player, enemy, weapon and interactable templates
// when they are missing.
void registerForest(Engine& engine, ForestCast cast = {});
void buildForestScene(Scene& scene, const ForestCast& cast);

}  // namespace ob::game
