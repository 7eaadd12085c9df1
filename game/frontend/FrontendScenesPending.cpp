// Built only while the interface kit or the renderer has not landed: the boot scene
// stays an empty stage so the game still starts.
#include "game/frontend/FrontendScenes.h"

#include "platform/core/Log.h"

namespace ob::game {

void registerFrontendScenes(Engine& engine) {
    log::warning("Frontend", "built without the interface kit; the front end is an empty stage");
    engine.registerScene(kBootScene, "Boot", [](Scene& scene) { scene.create("Boot"); });
}

}  // namespace ob::game
