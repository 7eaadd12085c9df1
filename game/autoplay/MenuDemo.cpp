/*
 * Counts how long the main menu stays untouched, then hands a randomly chosen open mission to the
 * autoplay bot. onInput drives both halves: off the demo it runs the idle clock and calls start,
 * during it it watches for a touch, the mission's end or a change of scene and calls stop. Between
 * the two, DataDir points at a temporary copy of the player's folder, and the destructor undoes
 * that if the demo is still playing.
 */
#include "game/autoplay/MenuDemo.h"

#include <random>

#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/MissionOutcome.h"
#include "game/autoplay/TouchFingers.h"
#include "game/frontend/FrontendScenes.h"
#include "game/player/bl_HudDamageManager.h"
#include "game/records/SaveKeys.h"
#include "platform/core/DataDir.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/save/SaveStore.h"

namespace ob::game {

MenuDemo::~MenuDemo() {
    // Never leave the game saving into the demo's copy.
    if (playing_) {
        DataDir::set(playerData_);
        std::error_code ec;
        // The error_code form reports a failed delete instead of throwing, which must not happen
        // in a destructor.
        std::filesystem::remove_all(demoData_, ec);
    }
}

// The bot's fingers are numbered from kFirstId up, so a press with a lower id is the player's.
bool MenuDemo::touchedByPlayer() const {
    for (const PointerEvent& e : engine_.input().pointerEvents())
        if (e.type == PointerEvent::Type::down && e.pointerId < TouchFingers::kFirstId) return true;
    return false;
}

void MenuDemo::onInput() {
    double now = engine_.time().realTime;
    if (playing_) {
        auto* hud = engine_.findObjectOfType<bl_HudDamageManager>();
        // Only the first sight of the end is timed; setting it again each frame would keep the
        // linger from running out.
        if (endedAt_ < 0 && hud && MissionOutcome::judge(*hud) != MissionOutcome::Result::running)
            endedAt_ = now;
        bool over = endedAt_ >= 0 && now - endedAt_ > kEndLingerSeconds;
        if (touchedByPlayer() || over || engine_.activeSceneIndex() != scene_) stop();
        return;
    }
    if (engine_.activeSceneIndex() != kMainMenuScene || touchedByPlayer()) {
        idleSince_ = -1;
        return;
    }
    if (idleSince_ < 0) idleSince_ = now;
    if (now - idleSince_ >= kIdleSeconds) start();
}

// With 2 saved as unlocked, entries 0, 1 and 2 qualify, less those whose scene the build lacks.
std::vector<int> MenuDemo::openMissions(const Engine& engine) {
    // Entry k of the mission list is open once "unlockedlevels" reaches k.
    int unlocked = save::store().load<int>(keys::unlockedlevels);
    std::vector<int> open;
    for (int scene = kFirstMissionScene;
         scene <= kLastMissionScene && scene - kFirstMissionScene <= unlocked; ++scene)
        if (engine.hasScene(scene)) open.push_back(scene);
    return open;
}

void MenuDemo::start() {
    auto* bot = engine_.system<AutoplayBot>();
    std::vector<int> open = openMissions(engine_);
    // Clearing the clock puts the next attempt a full idle period away, not in the next frame.
    if (!bot || open.empty()) {
        idleSince_ = -1;
        return;
    }
    scene_ = open[Random::range(0, static_cast<int>(open.size()))];
    playerData_ = DataDir::path();
    demoData_ = std::filesystem::temp_directory_path() /
                ("outbreak-demo-" + std::to_string(std::random_device{}()));
    std::error_code ec;
    std::filesystem::copy(playerData_, demoData_, std::filesystem::copy_options::recursive, ec);
    // DataDir is still the player's here, so a failed copy needs only its partial folder removed.
    if (ec) {
        log::warning("MenuDemo", "cannot copy the data folder for the demo: " + ec.message());
        std::filesystem::remove_all(demoData_, ec);
        idleSince_ = -1;
        return;
    }
    DataDir::set(demoData_);
    playing_ = true;
    endedAt_ = -1;
    bot->setActive(true);
    log::info("MenuDemo", "the menu was idle: the bot plays scene " + std::to_string(scene_));
    engine_.loadScene(scene_);
}

// The player's folder is put back before the copy is deleted and the menu loaded, so DataDir does
// not name a folder that is gone.
void MenuDemo::stop() {
    if (auto* bot = engine_.system<AutoplayBot>()) bot->setActive(false);
    playing_ = false;
    idleSince_ = -1;
    DataDir::set(playerData_);
    std::error_code ec;
    std::filesystem::remove_all(demoData_, ec);
    log::info("MenuDemo", "demo over: back to the menu");
    engine_.loadScene(kMainMenuScene);
}

}  // namespace ob::game
