/*
 * Ties the index and name of each front-end scene to its builder; the builders are passed as
 * functions, so a new scene needs a builder and a line here.
 */
#include "game/frontend/FrontendScenes.h"
#include "game/scenes/SceneIndex.h"

namespace ob::game {

void registerFrontendScenes(Engine& engine) {
    engine.registerScene(kBootScene, std::string(kBootSceneName), buildBootScene);
    engine.registerScene(kMainMenuScene, std::string(kMainMenuSceneName), buildMainMenuScene);
    engine.registerScene(kShopScene, std::string(kShopSceneName), buildShopScene);
    engine.registerScene(kLoadingScene, std::string(kLoadingSceneName), buildLoadingScene);
    engine.registerScene(kDeveloperScene, std::string(kDeveloperSceneName), buildDeveloperScene);
}

}  // namespace ob::game
