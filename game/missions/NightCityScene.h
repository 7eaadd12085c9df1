#pragma once
// The night city mission (build index 6): the waves of nightcityController in a
// rain-soaked city at night, story or survival by the saved "survival" flag.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"

namespace ob::game {

inline constexpr int kNightCitySceneIndex = 6;
inline constexpr std::string_view kNightCitySceneName = "Night City";
inline constexpr std::string_view kNightCityStormTemplate = "Night City Storm";

// The enemy templates the mission spawns.
struct NightCityCast {
    std::vector<std::string> walkers{"ZombieOffice", "ZombieWorker", "ZombieNurse",
                                     "ZombiePolice", "ZombieJogger", "ZombieBrute",
                                     "ZombieLanky",  "ZombieRotten"};
    std::string crawler = "ZombieCrawler";
    std::string boss = "ZombieBoss";
};

// Registers the scene and the storm template (and the "Player" template when it
// is missing). The enemy templates are the enemies' own registration.
void registerNightCity(Engine& engine, NightCityCast cast = {});
void buildNightCityScene(Scene& scene, const NightCityCast& cast);
// The storm: three rain systems over the player, rain hiss, thunder and lightning.
void buildNightCityStorm(GameObject& root);

}  // namespace ob::game
