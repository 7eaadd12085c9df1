/*
 * Brings the menu up in one sequence split by two end-of-frame waits: saved records first, then
 * currencies and settings, then music. startUp stores the loaded settings in setting before
 * applySettings reads them, so that order has to stay. The button methods work apart from it: they
 * show a panel, write a value to the save store, or ask the engine for a scene change or to quit.
 */
#include "game/frontend/mainmenu.h"

#include <string>

#include "game/records/Difficulty.h"
#include "game/records/SaveRecords.h"
#include "game/stage/BGMPlayer.h"
#include "game/stage/SceneSwitch.h"
#include "game/stage/SettingsEffects.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/save/SaveStore.h"

namespace ob::game {

void mainmenu::start() {
    startSequence("startUp", startUp());
}

Sequence mainmenu::startUp() {
    Time::setTimeScale(1);
    FirstRunResult run = firstRunInit(save::store(), defaults);
    if (run.showDifficultyChooser && difchoose) difchoose->setActive(true);
    setting = run.current;
    co_await endOfFrame();

    showCurrencies();
    applySettings();
    co_await endOfFrame();

    if (BGMPlayer* player = BGMPlayer::thisone.get(); player && player->thisAud) {
        player->thisAud->setClip(bgm);
        player->thisAud->setVolume(1);
    }
    // Called even when there is no player, and after the clip and volume are set, so it meets the
    // new music.
    BGMPlayer::checkBGM();
}

void mainmenu::showCurrencies() {
    const save::SaveStore& store = save::store();
    if (gold) gold->text = std::to_string(store.load<int>(keys::gold));
    if (diamond) diamond->text = std::to_string(store.load<int>(keys::diamonds));
}

void mainmenu::applySettings() {
    applyAudio(setting);
    applyEngineQuality(engine(), setting);
    applyFrameRate(engine(), setting);
}

void mainmenu::loadscene(int no) {
    // An unavailable scene leaves the menu as it is, with no switch started.
    if (!sceneAvailable(engine(), no, "mainmenu")) return;
    startSequence("switch", switchScene(engine(), no, anm));
}

void mainmenu::missions() {
    if (levelsDetail) levelsDetail->setActive(true);
}

void mainmenu::diamondShop(int t) {
    save::store().save(keys::damn, t);
}

void mainmenu::diff(int difficulty) {
    const save::SaveStore& store = save::store();
    switch (difficulty) {
        case 2:
            store.save(keys::difficulty, Difficulty::hard);
            break;
        case 1:
            store.save(keys::difficulty, Difficulty::med);
            break;
        case 0:
            store.save(keys::difficulty, Difficulty::easy);
            break;
        // Another value saves nothing, but the chooser is still closed below.
        default:
            break;
    }
    if (difchoose) difchoose->setActive(false);
}

void mainmenu::exitGame() {
    engine().requestQuit();
}

}  // namespace ob::game
