#pragma once
// Every scene of the game by build index, in the order the game ships them.
#include <span>
#include <string>
#include <string_view>

#include "game/scenes/SceneIndex.h"
#include "platform/core/Engine.h"

namespace ob::game {

void registerScenes(Engine& engine);

// The scenes registerScenes registers, by build index (kSceneCatalog).
std::span<const CatalogEntry> sceneCatalog();

// The build index a player means by `wanted`: a registered index, or a scene's name
// in any case with spaces, dashes and underscores optional ("NightCity",
// "night-city", "Night City"); -1 when no registered scene matches.
int findScene(const Engine& engine, std::string_view wanted);

// The catalogue as lines for the command line's help: index and name.
std::string sceneListText();

}  // namespace ob::game
