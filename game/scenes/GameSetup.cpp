#include "game/scenes/GameSetup.h"

#include <charconv>
#include <iostream>

#include "game/frontend/ServiceOverlay.h"
#include "game/scenes/GameServices.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/core/Log.h"

namespace ob::game {

namespace {

int resolveScene(const Engine& engine, const std::string& wanted) {
    if (wanted.empty()) return kBootSceneIndex;
    int index = -1;
    auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), index);
    if (ec == std::errc{} && end == wanted.data() + wanted.size())
        return engine.hasScene(index) ? index : -1;
    return engine.sceneIndexByName(wanted);
}

}  // namespace

bool installGame(Engine& engine, const GameSetup& setup) {
    installServices(engine);
    ServiceOverlay::install(engine);
    registerScenes(engine);
    int first = resolveScene(engine, setup.startScene);
    if (first < 0) {
        std::cerr << "outbreak: no scene \"" << setup.startScene << "\"\n";
        return false;
    }
    engine.loadScene(first);
    log::info("Game", "started in scene \"" + engine.activeSceneName() + "\"");
    return true;
}

int exitStatus(const Engine&) {
    return 0;
}

}  // namespace ob::game
