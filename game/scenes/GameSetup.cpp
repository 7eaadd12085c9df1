#include "game/scenes/GameSetup.h"

#include <iostream>

#include "game/autoplay/Autoplay.h"
#include "game/autoplay/CampaignBot.h"
#include "game/autoplay/MissionOutcome.h"
#include "game/frontend/FrontendScenes.h"
#include "game/frontend/ServiceOverlay.h"
#include "game/records/SaveKeys.h"
#include "game/records/SaveRecords.h"
#include "game/scenes/SceneCatalog.h"
#include "game/stage/GameServices.h"
#include "platform/core/Log.h"
#include "platform/save/SaveStore.h"

namespace ob::game {

namespace {

std::optional<Difficulty> difficultyNamed(const std::string& name) {
    const auto& names = save::EnumNames<Difficulty>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<Difficulty>(i);
    return std::nullopt;
}

int resolveScene(const Engine& engine, const std::string& wanted) {
    return wanted.empty() ? kBootScene : findScene(engine, wanted);
}

// A start past the menu does what the menu and the mission select would have
// done before this scene: the first-run records exist, and a mission is the one
// "curlvl" names (so Continue after it goes on from there).
void prepareDirectStart(Engine& engine, int scene) {
    if (scene == kBootScene || scene == kMainMenuScene) return;
    const save::SaveStore& store = save::store();
    writeFirstRunRecords(store);
    // The menu sets story mode on each visit; a mode chosen before (the save tool's) stays.
    if (!store.keyExists(keys::survival)) store.save(keys::survival, false);
    if (scene >= kFirstMissionScene && scene <= kLastMissionScene)
        engine.prefs().setInt(keys::curlvl, scene);
}

}  // namespace

bool installGame(Engine& engine, const GameSetup& setup) {
    // The bot touches the screen before the interface routes the touches. The
    // menu's demo is for a player at a window, not for scripted headless runs.
    AutoplaySetup autoplay;
    autoplay.bot = setup.autoplay;
    autoplay.untilMissionEnd = setup.untilMissionEnd;
    autoplay.menuDemo = !engine.headless();
    autoplay.campaign = setup.campaign;
    autoplay.difficulty = difficultyNamed(setup.difficulty);
    autoplay.announce = [](const std::string& line) { std::cout << line << std::endl; };
    installAutoplay(engine, autoplay);
    // The boot scene configures the same store again; a start past it saves alike.
    save::configure(gameSaveConfig());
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
    prepareDirectStart(engine, first);
    engine.loadScene(first);
    log::info("Game", "started in scene \"" + engine.activeSceneName() + "\"");
    return true;
}

int exitStatus(const Engine& engine) {
    if (const auto* campaign = engine.system<CampaignBot>()) {
        std::cout << campaign->resultLine() << std::endl;
        return campaign->exitStatus();
    }
    const auto* outcome = engine.system<MissionOutcome>();
    if (!outcome) return 0;
    // The last line of the run, for scripts and CI.
    std::cout << outcome->resultLine() << std::endl;
    return outcome->exitStatus();
}

}  // namespace ob::game
