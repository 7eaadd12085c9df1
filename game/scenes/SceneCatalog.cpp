#include "game/scenes/SceneCatalog.h"

namespace ob::game {

void registerScenes(Engine& engine) {
    // The boot scene grows into the splash and menus; until then it is an empty stage.
    engine.registerScene(kBootSceneIndex, "Boot", [](Scene& scene) { scene.create("Boot"); });
}

}  // namespace ob::game
