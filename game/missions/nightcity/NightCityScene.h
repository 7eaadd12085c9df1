#pragma once
// The night city mission (build index 6): the waves of nightcityController in a
// rain-soaked city at night, story or survival by the saved "survival" flag.
#include <string>
#include <string_view>
#include <vector>

#include "game/enemies/EnemyTemplates.h"
#include "game/scenes/SceneIndex.h"
#include "platform/core/Engine.h"

namespace ob::game {

inline constexpr std::string_view kNightCityStormTemplate = "Night City Storm";

// The enemy templates the mission spawns: the eight walkers in order (waves open
// them up one by one), the crawler of crawler waves and the wave-5 boss.
struct NightCityCast {
    std::vector<std::string> walkers{kWalkingZombieTemplates.begin(),
                                     kWalkingZombieTemplates.end()};
    std::string crawler{kZombieCrawler};
    std::string boss{kZombieBossTemplate};
};

// Registers the scene and the storm template, and the player, enemy and
// interactable templates when they are missing.
void registerNightCity(Engine& engine, NightCityCast cast = {});
void buildNightCityScene(Scene& scene, const NightCityCast& cast);
// The storm: three rain systems over the player, rain hiss, thunder and lightning.
void buildNightCityStorm(GameObject& root);

}  // namespace ob::game
