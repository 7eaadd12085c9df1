#pragma once
// The front end's scenes, by build index: 0 boot, 1 main menu, 3 "Loading" and 4
// the developer scene (advertising test screen and rendering test panel). Index 2
// is kept for the shop; the missions are 5 to 10.
#include "platform/core/Engine.h"

namespace ob::game {

inline constexpr int kBootScene = 0;
inline constexpr int kMainMenuScene = 1;
inline constexpr int kShopScene = 2;
inline constexpr int kLoadingScene = 3;
inline constexpr int kDeveloperScene = 4;

void registerFrontendScenes(Engine& engine);

void buildBootScene(Scene& scene);
void buildMainMenuScene(Scene& scene);
void buildLoadingScene(Scene& scene);
void buildDeveloperScene(Scene& scene);

}  // namespace ob::game
