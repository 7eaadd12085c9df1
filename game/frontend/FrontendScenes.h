#pragma once
// The front end's scenes (their indices and names are in game/scenes/SceneIndex.h):
// boot, main menu, shop, loading and the developer scene (advertising test screen and
// rendering test panel), one builder per file.
#include "game/scenes/SceneIndex.h"
#include "platform/core/Engine.h"

namespace ob::game {

void registerFrontendScenes(Engine& engine);

void buildBootScene(Scene& scene);
void buildMainMenuScene(Scene& scene);
void buildShopScene(Scene& scene);
void buildLoadingScene(Scene& scene);
void buildDeveloperScene(Scene& scene);

}  // namespace ob::game
