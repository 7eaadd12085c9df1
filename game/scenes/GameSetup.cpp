#include "game/scenes/GameSetup.h"

#include <charconv>
#include <iostream>

#include "game/autoplay/Autoplay.h"
#include "game/autoplay/MissionOutcome.h"
#include "game/frontend/ServiceOverlay.h"
#include "game/stage/GameServices.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/core/Log.h"

namespace ob::game {

namespace {

int resolveScene(const Engine& engine, const std::string& wanted) {
    if (wanted.empty()) return kBootScene;
    int index = -1;
    auto [end, ec] = std::from_chars(wanted.data(), wanted.data() + wanted.size(), index);
    if (ec == std::errc{} && end == wanted.data() + wanted.size())
        return engine.hasScene(index) ? index : -1;
    return engine.sceneIndexByName(wanted);
}

}  // namespace

bool installGame(Engine& engine, const GameSetup& setup) {
    // The bot touches the screen before the interface routes the touches. The
    // menu's demo is for a player at a window, not for scripted headless runs.
    AutoplaySetup autoplay;
    autoplay.bot = setup.autoplay;
    autoplay.untilMissionEnd = setup.untilMissionEnd;
    autoplay.menuDemo = !engine.headless();
    installAutoplay(engine, autoplay);
    installServices(engine);
    ServiceOverlay::install(engine);
    registerScenes(engine);
    std::string start = setup.startScene;
    if (start.empty() && setup.autoplayMission > 0)
        start = std::to_string(missionScene(setup.autoplayMission));
    int first = resolveScene(engine, start);
    if (first < 0) {
        std::cerr << "outbreak: no scene \"" << start << "\"\n";
        return false;
    }
    engine.loadScene(first);
    log::info("Game", "started in scene \"" + engine.activeSceneName() + "\"");
    return true;
}

int exitStatus(const Engine& engine) {
    const auto* outcome = engine.system<MissionOutcome>();
    if (!outcome) return 0;
    // The last line of the run, for scripts and CI.
    std::cout << outcome->resultLine() << std::endl;
    return outcome->exitStatus();
}

}  // namespace ob::game
