#include "game/scenes/SceneCatalog.h"

#include "game/frontend/FrontendScenes.h"

namespace ob::game {

void registerScenes(Engine& engine) {
    registerFrontendScenes(engine);
}

}  // namespace ob::game
