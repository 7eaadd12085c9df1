#include "game/frontend/FrontendScenes.h"

namespace ob::game {

void registerFrontendScenes(Engine& engine) {
    engine.registerScene(kBootScene, "Boot", buildBootScene);
    engine.registerScene(kMainMenuScene, "MainMenu", buildMainMenuScene);
    engine.registerScene(kLoadingScene, "Loading", buildLoadingScene);
    engine.registerScene(kDeveloperScene, "Developer", buildDeveloperScene);
}

}  // namespace ob::game
